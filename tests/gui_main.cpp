// The main of the window tests: GoogleTest inside a QApplication prepared as the program's own.

#include <gtest/gtest.h>

#include <QApplication>

#include "app/application.h"

int main(int argc, char* argv[])
{
    // The window tests draw off screen unless told otherwise; so does the listing of the tests
    // at build time, which may run where there is no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window's texts are Russian, as the tests expect them, wherever the tests run; a test of
    // the English ones asks for them itself.
    qunsetenv("KORVEL_LANG");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    korvel::prepare_application();
    return RUN_ALL_TESTS();
}
