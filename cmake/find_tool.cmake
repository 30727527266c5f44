# korvel_find_tool(VARIABLE PROGRAM PACKAGE): VARIABLE is the command that runs PROGRAM, and
# VARIABLE_EXECUTABLE its path. A program that is not installed does not stop the configure: the
# command then stops the build of whatever needs it, naming the Debian package, so that the rest
# (the window, say) still builds. Further arguments go to find_program (PATHS for a program
# that lies outside the search path).
function(korvel_find_tool variable program package)
    find_program(${variable}_EXECUTABLE ${program} ${ARGN})
    if(${variable}_EXECUTABLE)
        set(${variable} ${${variable}_EXECUTABLE} PARENT_SCOPE)
    else()
        set(${variable} ${CMAKE_COMMAND} -DPROGRAM=${program} -DPACKAGE=${package}
                        -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/missing_tool.cmake PARENT_SCOPE)
    endif()
endfunction()
