# Configures and builds another build folder of this checkout, for a step of the suite:
#   cmake -DSOURCE=dir -DBINARY=dir -DTARGETS=a|b -DOPTIONS=-DX=1|-DY=2 -P subbuild.cmake
# (| separates the items, since ctest would split a ; list).
string(REPLACE "|" ";" options "${OPTIONS}")
string(REPLACE "|" ";" targets "${TARGETS}")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G Ninja ${options}
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND nice -n 10 ${CMAKE_COMMAND} --build ${BINARY} --target ${targets}
                COMMAND_ERROR_IS_FATAL ANY)
