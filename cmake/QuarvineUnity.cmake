# Unity builds (CMAKE_UNITY_BUILD, the sanitizer configuration) compile several sources of a
# target as one file, so file-scope names meet: two helpers named alike in anonymous namespaces
# no longer compile. Rather than keep a list of such files, which would go stale as sources come
# and go and the batches shift, each target's sources are read at configure time: a source that
# names at file scope (a line starting in column 0) something an earlier source of the same target
# names too, or that defines a macro, is compiled on its own.

# The names a source declares in column 0: types, aliases, functions and variables that are not
# members of a class (those go through "::"); "-" when it defines a macro or an unnamed enum.
function(quarvine_unity_names source out)
  file(STRINGS ${source} lines REGEX "^[A-Za-z_#[]")
  set(names)
  foreach(line IN LISTS lines)
    # What a template head on the same line declares counts like any other declaration.
    if(line MATCHES "^template[ \t]*<[^>]*>[ \t]*(.*)$")
      set(line "${CMAKE_MATCH_1}")
    endif()
    if(line MATCHES "^(#[ \t]*define|enum[ \t]*[:{])")
      # A macro, or the enumerators of an unnamed enum, which this reading does not see.
      list(APPEND names "-")
    elseif(line MATCHES "^(#|namespace|template|extern|public|private|protected|[A-Z][A-Z0-9_]*\\()|^$")
      # Includes, namespaces, template heads alone and macro calls (TEST, OSI_SCRIPT_CLASS) name
      # nothing here that would clash.
    elseif(line MATCHES "^(class|struct|union)[ \t]+[A-Za-z_][A-Za-z0-9_]*;")
      # A forward declaration may be repeated.
    elseif(line MATCHES "^(enum class|enum struct|class|struct|union|enum)[ \t]+([A-Za-z_][A-Za-z0-9_]*)")
      list(APPEND names ${CMAKE_MATCH_2})
    elseif(line MATCHES "^using[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]*=")
      list(APPEND names ${CMAKE_MATCH_1})
    elseif(line MATCHES "^[^=(]*[^A-Za-z0-9_:~]([A-Za-z_][A-Za-z0-9_]*)[ \t]*[(=[{;]")
      list(APPEND names ${CMAKE_MATCH_1})
      # The further names of one declaration ("float kX = 0, kY = 1;").
      string(REGEX MATCHALL ",[ \t]*[A-Za-z_][A-Za-z0-9_]*[ \t]*[=[{]" more "${line}")
      foreach(declarator IN LISTS more)
        string(REGEX REPLACE "^,[ \t]*([A-Za-z_][A-Za-z0-9_]*).*$" "\\1" declarator "${declarator}")
        list(APPEND names ${declarator})
      endforeach()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# quarvine_unity_guard(<target>): keeps the target's clashing sources out of its unity batches.
# Sources join the batches in order while none of their names is taken by one that joined before,
# so whatever batches CMake makes, no two sources in one share a name.
function(quarvine_unity_guard target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.(cpp|cc|cxx)$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder} OUTPUT_VARIABLE file)
    quarvine_unity_names(${file} names)
    set(alone OFF)
    foreach(name IN LISTS names)
      if(name STREQUAL "-" OR taken_${name})
        set(alone ON)
        break()
      endif()
    endforeach()
    if(alone)
      set_source_files_properties(${file} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    else()
      foreach(name IN LISTS names)
        set(taken_${name} ON)
      endforeach()
    endif()
  endforeach()
endfunction()

# quarvine_unity_guard_all(<directory>): the guard on every compiled target of the directory and
# the directories below it.
function(quarvine_unity_guard_all directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(kind ${target} TYPE)
    if(kind MATCHES "^(STATIC_LIBRARY|EXECUTABLE|OBJECT_LIBRARY)$")
      quarvine_unity_guard(${target})
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    quarvine_unity_guard_all(${subdirectory})
  endforeach()
endfunction()
