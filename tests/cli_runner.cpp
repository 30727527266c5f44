#include "tests/cli_runner.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace korvel::fixture {

QString path_text(const WorkFolder& folder)
{
    return QString::fromStdString(folder.path().string());
}

Outcome korvel_cli(const QStringList& arguments, const WorkFolder& current)
{
    QProcess process;
    process.setWorkingDirectory(path_text(current));
    process.start(QStringLiteral(KORVEL_CLI), arguments);
    EXPECT_TRUE(process.waitForFinished(120000));
    Outcome outcome;
    if (process.exitStatus() == QProcess::NormalExit)
        outcome.exit_code = process.exitCode();
    outcome.out = process.readAllStandardOutput().toStdString();
    outcome.err = process.readAllStandardError().toStdString();
    return outcome;
}

}  // namespace korvel::fixture
