/*
 * Runs the korvel-cli program as a child process for the tests. korvel_cli runs it to completion,
 * and RunningCli leaves it running while its standard error is read as it arrives. Both set up the
 * run through start, which sets the working folder and an environment that lacks KORVEL_LANG and
 * adds the test's NAME=value pairs. Both end through finished, which waits up to two minutes and
 * gathers the exit code and both streams into an Outcome. RunningCli keeps the standard error it
 * has read in err_, so the lines counted while waiting still appear in the Outcome that terminate
 * returns.
 */
#include "tests/cli_runner.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>

#include <algorithm>

namespace korvel::fixture {

// Each line is "p X Y 0" ended by CRLF. The four points are (0,0), (15,0), (0,15) and (15,15).
const std::string corners_face = "p 0 0 0\r\np 15 0 0\r\np 0 15 0\r\np 15 15 0\r\n";
// The file size and the face size are both 16, so the face is drawn without scaling.
const QStringList corners_at_scale_one = {"--file-width", "16", "--file-height", "16",
                                          "--face-width", "16", "--face-height", "16"};

QString path_text(const WorkFolder& folder)
{
    return QString::fromStdString(folder.path().string());
}

namespace {

// One limit of two minutes, used by every wait below.
constexpr int deadline_milliseconds = 120000;

void start(QProcess& process, const QStringList& arguments, const WorkFolder& current, const QStringList& environment)
{
    process.setWorkingDirectory(path_text(current));
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    // Removing KORVEL_LANG first means it is set only when a test's environment list adds it back.
    variables.remove(QStringLiteral("KORVEL_LANG"));
    // The name is the text before the first '=', and the value is everything after it, so "A=b=c"
    // gives A and "b=c". A later entry with the same name replaces the earlier one.
    for (const QString& variable : environment)
        variables.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    process.setProcessEnvironment(variables);
    process.start(QStringLiteral(KORVEL_CLI), arguments);
}

Outcome finished(QProcess& process, std::string err_so_far = {})
{
    // EXPECT rather than ASSERT, so the streams are still collected and shown when the wait times
    // out.
    EXPECT_TRUE(process.waitForFinished(deadline_milliseconds));
    Outcome outcome;
    // exit_code keeps its -1 when the process crashed or was killed.
    if (process.exitStatus() == QProcess::NormalExit)
        outcome.exit_code = process.exitCode();
    outcome.out = process.readAllStandardOutput().toStdString();
    // err_so_far goes in front, so the standard error a RunningCli read earlier stays at the start
    // of the result.
    outcome.err = err_so_far + process.readAllStandardError().toStdString();
    return outcome;
}

}  // namespace

std::string count_warning_line(const std::string& view, long count)
{
    // A one-byte count keeps the count modulo 256. For 484 entries the game reads 228 and draws
    // only the first 228.
    const std::string read = std::to_string(count % 256);
    return "korvel-cli: предупреждение: Вид «" + view + "»: записей " + std::to_string(count)
        + ", а однобайтный счётчик вмещает не больше 255 — игра прочтёт " + read + " и нарисует только первые " + read
        + ". Чтобы игра рисовала вид целиком, запишите листинг с --wide-counts.\n";
}

Outcome korvel_cli(const QStringList& arguments, const WorkFolder& current, const QStringList& environment)
{
    QProcess process;
    start(process, arguments, current, environment);
    return finished(process);
}

RunningCli::RunningCli(const QStringList& arguments, const WorkFolder& current)
{
    // Standard error becomes the read channel, so waitForReadyRead in wait_for_lines wakes when
    // standard error has data.
    process_.setReadChannel(QProcess::StandardError);
    start(process_, arguments, current, {});
    EXPECT_TRUE(process_.waitForStarted(deadline_milliseconds));
}

RunningCli::~RunningCli()
{
    if (process_.state() != QProcess::NotRunning) {
        // The process is killed only while it is still running, so that a test that failed midway
        // leaves no process behind.
        process_.kill();
        process_.waitForFinished(deadline_milliseconds);
    }
}

int RunningCli::lines_with(const std::string& text)
{
    // Each call appends the new output and then rescans all of err_. Only complete lines count:
    // text after the last '\n' is counted once its newline arrives.
    err_ += process_.readAllStandardError().toStdString();
    int count = 0;
    std::size_t start = 0;
    for (std::size_t end; (end = err_.find('\n', start)) != std::string::npos; start = end + 1)
        if (err_.substr(start, end - start).find(text) != std::string::npos)
            ++count;
    return count;
}

bool RunningCli::wait_for_lines(const std::string& text, int count)
{
    QDeadlineTimer deadline(deadline_milliseconds);
    while (lines_with(text) < count) {
        // After the process has ended or the deadline has passed, one last count catches output
        // read on the final pass.
        if (deadline.hasExpired() || process_.state() == QProcess::NotRunning)
            return lines_with(text) >= count;
        // The timeout stays at least one millisecond, because the remaining time can reach 0 just
        // before the deadline expires.
        process_.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1)));
    }
    return true;
}

Outcome RunningCli::terminate()
{
    // SIGTERM is sent first. What has already arrived is then read into err_, and finished adds
    // the rest.
    process_.terminate();
    err_ += process_.readAllStandardError().toStdString();
    return finished(process_, err_);
}

}  // namespace korvel::fixture
