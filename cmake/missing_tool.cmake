# Stands in for a tool that the configure did not find: the build of the file that needs it stops
# here, naming the package. Called as cmake -DPROGRAM=... -DPACKAGE=... -P missing_tool.cmake.
message(FATAL_ERROR "${PROGRAM} is not installed: it comes with the Debian package ${PACKAGE}, which "
                    "scripts/setup.sh installs (./run.sh and ./test.sh call it). Then configure again.")
