# The ladder of libraries of src/README.md: the rows of its table whose first column names
# libraries in backticks, from the bottom up, each row one step higher.
#
#   tess_check_ladder(<ladder file> <libraries>)
#     Fails the configuration when a library is not on the ladder, or uses (TESS_DEPS_<name>)
#     a library of its own row or of a row above it. Uses of targets that are not among the
#     libraries (system packages, the ids of resources/) are not checked.
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

function(tess_check_ladder ladder libraries)
  file(STRINGS ${ladder} rows REGEX "^\\| *`")
  set(step 0)
  foreach(row ${rows})
    math(EXPR step "${step} + 1")
    string(REGEX REPLACE "^\\|([^|]*)\\|.*$" "\\1" names "${row}")
    string(REGEX MATCHALL "`[A-Za-z0-9_]+`" names "${names}")
    foreach(n ${names})
      string(REPLACE "`" "" n "${n}")
      set(step_of_${n} ${step})
    endforeach()
  endforeach()
  foreach(t ${libraries})
    if(NOT DEFINED step_of_${t})
      message(FATAL_ERROR "library ${t} is not on the ladder of ${ladder}: add it to the table, "
                          "on a row above every library it uses")
    endif()
  endforeach()
  foreach(t ${libraries})
    foreach(d ${TESS_DEPS_${t}})
      if(d IN_LIST libraries AND NOT step_of_${d} LESS step_of_${t})
        message(FATAL_ERROR "library ${t} uses ${d}, which is not below it on the ladder of ${ladder}")
      endif()
    endforeach()
  endforeach()
endfunction()

# Script mode, for the tests of the check itself (lists separated by commas):
#   cmake -DLADDER=<file> -DLIBRARIES=a,b -DTESS_DEPS_a=b -P TessLadder.cmake
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  string(REPLACE "," ";" LIBRARIES "${LIBRARIES}")
  foreach(t ${LIBRARIES})
    string(REPLACE "," ";" TESS_DEPS_${t} "${TESS_DEPS_${t}}")
  endforeach()
  tess_check_ladder(${LADDER} "${LIBRARIES}")
endif()
