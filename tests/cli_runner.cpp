#include "tests/cli_runner.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace korvel::fixture {

const std::string corners_face = "p 0 0 0\r\np 15 0 0\r\np 0 15 0\r\np 15 15 0\r\n";
const QStringList corners_at_scale_one = {"--file-width", "16", "--file-height", "16",
                                          "--face-width", "16", "--face-height", "16"};

QString path_text(const WorkFolder& folder)
{
    return QString::fromStdString(folder.path().string());
}

Outcome korvel_cli(const QStringList& arguments, const WorkFolder& current, const QStringList& environment)
{
    QProcess process;
    process.setWorkingDirectory(path_text(current));
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.remove(QStringLiteral("KORVEL_LANG"));
    for (const QString& variable : environment)
        variables.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    process.setProcessEnvironment(variables);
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
