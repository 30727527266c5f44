// The English translation is complete: it holds every text the code marks for translation and
// nothing else, each with finished English that keeps the place markers of its Russian.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>

#include "tests/support.h"

namespace korvel {
namespace {

const QString source_dir = QStringLiteral(KORVEL_SOURCE_DIR);
const QString committed = source_dir + QStringLiteral("/translations/korvel_en.ts");

struct Message {
    QString context;
    QString source;
    QString translation;
    bool finished = false;
};

std::vector<Message> read_messages(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    std::vector<Message> messages;
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            messages.push_back({context, {}, {}, false});
        } else if (xml.name() == u"source") {
            messages.back().source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            messages.back().finished = xml.attributes().value(QStringLiteral("type")).isEmpty();
            messages.back().translation = xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return messages;
}

// The place markers of a text, %1 to %99, each as often as it stands there.
QStringList markers(const QString& text)
{
    static const QRegularExpression marker(QStringLiteral("%\\d+"));
    QStringList found;
    for (const QRegularExpressionMatch& match : marker.globalMatch(text))
        found << match.captured();
    found.sort();
    return found;
}

QByteArray bytes_of(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// A copy of the committed file in the folder, brought up to date by scripts/update-translation.sh.
QString updated_copy(const fixture::WorkFolder& folder)
{
    const QString copy = QString::fromStdString((folder / "korvel_en.ts").string());
    EXPECT_TRUE(QFile::copy(committed, copy));
    QProcess update;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LUPDATE"), QStringLiteral(KORVEL_LUPDATE));
    update.setProcessEnvironment(environment);
    update.start(source_dir + QStringLiteral("/scripts/update-translation.sh"), {copy});
    EXPECT_TRUE(update.waitForFinished(120000));
    EXPECT_EQ(update.exitCode(), 0) << update.readAllStandardError().toStdString();
    return copy;
}

TEST(Translation, HoldsEveryMarkedTextAndNothingElse)
{
    fixture::WorkFolder folder;
    const QString updated = updated_copy(folder);
    // lupdate brings a newly marked text in unfinished and drops one the code no longer has.
    const std::vector<Message> messages = read_messages(updated);
    EXPECT_GT(messages.size(), 100u);
    for (const Message& message : messages)
        EXPECT_TRUE(message.finished) << "no English yet for \"" << message.source.toStdString() << "\"";
    EXPECT_TRUE(bytes_of(updated) == bytes_of(committed))
        << "translations/korvel_en.ts is not what scripts/update-translation.sh makes of it: run the script, "
           "write the English of every text it marks unfinished, and commit the file";
}

// A string literal of the code, or adjacent ones that make one text, and the code before it.
struct Literal {
    QString text;
    QString before;
};

// The string literals of a C++ source, comments and character literals passed over.
std::vector<Literal> string_literals(const QString& code)
{
    std::vector<Literal> literals;
    const auto skip_quoted = [&code](qsizetype at, QChar quote) {
        for (++at; at < code.size() && code[at] != quote; ++at)
            if (code[at] == u'\\')
                ++at;
        return at + 1;
    };
    qsizetype at = 0;
    while (at < code.size()) {
        if (code.mid(at, 2) == u"//") {
            at = code.indexOf(u'\n', at);
            if (at < 0)
                break;
        } else if (code.mid(at, 2) == u"/*") {
            at = code.indexOf(u"*/", at) + 2;
            if (at < 2)
                break;
        } else if (code[at] == u'\'') {
            at = skip_quoted(at, u'\'');
        } else if (code[at] == u'"') {
            Literal literal{{}, QStringView(code).left(at).trimmed().right(40).toString()};
            qsizetype next = at;
            do {
                const qsizetype end = skip_quoted(next, u'"');
                literal.text += code.mid(next + 1, end - next - 2);
                at = end;
                next = end;
                while (next < code.size() && code[next].isSpace())
                    ++next;
            } while (next < code.size() && code[next] == u'"');
            literals.push_back(literal);
        } else {
            ++at;
        }
    }
    return literals;
}

// A Russian text that the code does not mark is one the English program would show in Russian.
// The only ones allowed are those that the listing writer and the engine's symbols put into the
// files they write, which are the same in every language.
TEST(Translation, EveryRussianTextOfTheProgramIsMarked)
{
    const QStringList written_into_files = {
        QStringLiteral("всего: "), QStringLiteral(" байт"), QStringLiteral(" /* записей: "),
        QStringLiteral("/* Виды из "), QStringLiteral(".c: в каждом массиве сначала число записей, затем записи."),
        // The engine's files for C (zx/engine_symbols.cpp).
        QStringLiteral("/* Движок Korvel (korvel_engine.bin) для игры на C"), QStringLiteral("/* Адреса движка Korvel"),
        QStringLiteral("/* Поля заголовка карты"), QStringLiteral("карта в формате движка"),
        QStringLiteral("составить кадр, затем показать"), QStringLiteral("0 пол, 1 стена «#» или клетка вне карты, 2…27 стена грани «A»…«Z»"),
        QStringLiteral("изменить клетку карты на месте"), QStringLiteral("карта, переданная korvel_use_map"),
        QStringLiteral("x клетки последнего показанного кадра"), QStringLiteral("y клетки последнего показанного кадра"),
        QStringLiteral("взгляд последнего показанного кадра"),
    };
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    int files = 0;
    for (const char* folder : {"app", "cli", "common", "core", "face", "listing", "projection", "scene", "sprite", "zx"}) {
        QDirIterator sources(source_dir + u'/' + QLatin1String(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                             QDir::Files, QDirIterator::Subdirectories);
        while (sources.hasNext()) {
            const QString path = sources.next();
            ++files;
            for (const Literal& literal : string_literals(QString::fromUtf8(bytes_of(path)))) {
                if (!literal.text.contains(cyrillic))
                    continue;
                const bool marked = literal.before.endsWith(u"Text::tr(")
                    || literal.before.endsWith(u"QT_TRANSLATE_NOOP(\"Text\",");
                const bool written = std::any_of(written_into_files.begin(), written_into_files.end(),
                                                 [&](const QString& text) { return literal.text.startsWith(text); });
                EXPECT_TRUE(marked || written) << path.toStdString() << ": \"" << literal.text.toStdString()
                                               << "\" is not marked with Text::tr";
            }
        }
    }
    EXPECT_GT(files, 50);
}

TEST(Translation, EveryTextHasFinishedEnglishWithItsPlaceMarkers)
{
    // The closing line of a listing is written in Russian in every language, and the English
    // messages about listings quote it as it stands in the file.
    const QString listing_total = QStringLiteral("; всего: N байт");
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    for (const Message& message : read_messages(committed)) {
        const std::string source = message.source.toStdString();
        // Text::tr looks its texts up in this one context.
        EXPECT_EQ(message.context, QStringLiteral("Text")) << source;
        EXPECT_TRUE(message.finished) << source;
        EXPECT_FALSE(message.translation.isEmpty()) << source;
        EXPECT_EQ(markers(message.translation), markers(message.source)) << source;
        EXPECT_FALSE(QString(message.translation).remove(listing_total).contains(cyrillic))
            << source << " -> " << message.translation.toStdString();
    }
}

}  // namespace
}  // namespace korvel
