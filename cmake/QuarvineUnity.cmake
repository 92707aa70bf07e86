# Unity builds (CMAKE_UNITY_BUILD) compile several sources of a target as one file, so file-scope
# names meet: two helpers named alike in anonymous namespaces no longer compile together. Rather
# than keep a list of such files, which would go stale as sources come and go, each target's
# sources are read at configure time and dealt into batches that share no name declared at file
# scope (a line starting in column 0); a source that defines a macro is compiled on its own.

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
    elseif(line MATCHES "^[^=({]*[^A-Za-z0-9_:~]([A-Za-z_][A-Za-z0-9_]*)[ \t]*[(=[{;]")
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

# quarvine_unity_guard(<target>): deals the target's sources into batches of at most
# CMAKE_UNITY_BUILD_BATCH_SIZE, each source into the first batch that has room and declares none of
# its names, so no two sources of one batch share a name whatever their order.
function(quarvine_unity_guard target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  set(size ${CMAKE_UNITY_BUILD_BATCH_SIZE})
  set(batches 0)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.(cpp|cc|cxx)$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder} OUTPUT_VARIABLE file)
    quarvine_unity_names(${file} names)
    if("-" IN_LIST names)
      continue()
    endif()
    set(chosen "")
    foreach(batch RANGE ${batches})
      if(batch EQUAL batches)
        math(EXPR batches "${batches} + 1")
        set(count_${batch} 0)
      elseif(count_${batch} GREATER_EQUAL size)
        continue()
      endif()
      set(clash OFF)
      foreach(name IN LISTS names)
        if(taken_${batch}_${name})
          set(clash ON)
          break()
        endif()
      endforeach()
      if(NOT clash)
        set(chosen ${batch})
        break()
      endif()
    endforeach()
    foreach(name IN LISTS names)
      set(taken_${chosen}_${name} ON)
    endforeach()
    math(EXPR count_${chosen} "${count_${chosen}} + 1")
    set_source_files_properties(${file} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "batch${chosen}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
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
