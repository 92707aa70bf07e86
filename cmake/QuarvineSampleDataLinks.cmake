# Run as a script (cmake -Dfrom=<sample Data> -Dto=<folder> -P): makes <folder> a folder of
# links to the entries of the sample Data, less the player's saves. A link to the whole sample
# Data, or one to an entry of another folder, left there by an older build is taken away; the
# folder's own entries (a save the program wrote) are kept.
if(IS_SYMLINK ${to})
  file(REMOVE ${to})
endif()
file(MAKE_DIRECTORY ${to})
file(GLOB present LIST_DIRECTORIES true RELATIVE ${to} ${to}/*)
foreach(entry IN LISTS present)
  if(IS_SYMLINK ${to}/${entry})
    file(READ_SYMLINK ${to}/${entry} target)
    if(NOT target STREQUAL ${from}/${entry})
      file(REMOVE ${to}/${entry})
    endif()
  endif()
endforeach()
file(GLOB entries LIST_DIRECTORIES true RELATIVE ${from} ${from}/*)
foreach(entry IN LISTS entries)
  if(NOT entry MATCHES "^player" AND NOT EXISTS ${to}/${entry} AND NOT IS_SYMLINK ${to}/${entry})
    file(CREATE_LINK ${from}/${entry} ${to}/${entry} SYMBOLIC)
  endif()
endforeach()
