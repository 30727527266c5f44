// The window in English: its captions, its messages, and files and geometry that are those of the
// Russian window to the byte and the pixel.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>

#include <map>
#include <memory>
#include <optional>

#include "app/main_form.h"
#include "app/wrapping_check_box.h"
#include "common/language.h"
#include "tests/support.h"

namespace korvel {
namespace {

// The window working in a fresh folder that is the current working directory, with its texts in
// the language asked for; its boxes are noted instead of shown.
class WindowIn {
public:
    explicit WindowIn(Language language) : previous_dir_(QDir::currentPath())
    {
        if (language == Language::english)
            english_.emplace();
        QDir::setCurrent(QString::fromStdString(folder.path().string()));
        window = std::make_unique<TForm1>();
        window->show_error = [this](const QString& message) { errors << message; };
        window->show_warning = [this](const QString& message) { warnings << message; };
    }
    ~WindowIn()
    {
        window.reset();
        QDir::setCurrent(previous_dir_);
    }

    void click(const char* button) { window->findChild<QPushButton*>(QString::fromLatin1(button))->click(); }

    // Where every named control stands; a label's size follows its caption, so only its place.
    std::map<QString, QRect> geometry() const
    {
        std::map<QString, QRect> places;
        for (const QWidget* control : window->findChildren<QWidget*>()) {
            // The controls of the two windows; the picture dialog is the system's.
            const QWidget* form = control->window();
            if (control->objectName().isEmpty() || control->isWindow() || (form != window.get() && form != window->Form2))
                continue;
            places[control->objectName()] =
                qobject_cast<const QLabel*>(control) ? QRect(control->pos(), QSize()) : control->geometry();
        }
        return places;
    }

    fixture::WorkFolder folder;
    std::unique_ptr<TForm1> window;
    QStringList errors;
    QStringList warnings;

private:
    std::optional<fixture::EnglishTexts> english_;
    QString previous_dir_;
};

TEST(EnglishWindow, CaptionsAndMessagesAreEnglish)
{
    WindowIn english(Language::english);
    TForm1& window = *english.window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Perspective projection onto the ZX Spectrum 256x192 screen"));
    EXPECT_EQ(window.Form2->windowTitle(), QStringLiteral("Building the perspective..."));
    const std::pair<const char*, const char*> captions[] = {
        {"Button1", "Source face"},
        {"Button4", "Load face from BMP file"},
        {"CheckBox5", "Reduce sprites symmetric about both X and Y axes"},
        {"CheckBox12", "Bottom faces"},
        {"Label2", "Levels deep:"},
        {"Label15", "RGB conversion (set before loading)"},
    };
    for (const auto& [name, caption] : captions) {
        const QWidget* control = window.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        QString text;
        if (auto* button = qobject_cast<const QAbstractButton*>(control))
            text = button->text();
        else if (auto* label = qobject_cast<const QLabel*>(control))
            text = label->text();
        EXPECT_EQ(text, QString::fromUtf8(caption)) << name;
    }
    // The open-picture dialog's filter is the system's own text, the same in either language.
    EXPECT_EQ(window.OpenPictureDialog1->nameFilters(), QStringList{QStringLiteral("Bitmaps (*.bmp)")});

    // A command without a point file: the message names the file by its full path and the button
    // that makes one by its English caption; Qt's reason is its own English.
    english.click("Button1");
    ASSERT_EQ(english.errors.size(), 1);
    EXPECT_EQ(english.errors[0],
              QStringLiteral("Could not open the file “%1”: No such file or directory. Load a face from a BMP picture "
                             "(the button “Load face from BMP file”, in korvel-cli the command import) or put a file "
                             "“original.txt” into the folder “%2”.")
                  .arg(fixture::full_path(english.folder, "original.txt"), fixture::full_path(english.folder, ".")));

    fixture::write_bytes(english.folder / "original.txt", fixture::dark_face(176, 176));
    window.set_text(Edit8, QStringLiteral("0;007"));
    english.click("Button2");
    ASSERT_EQ(english.errors.size(), 2);
    EXPECT_EQ(english.errors[1], QStringLiteral("Field “Depth coefficient”: “0;007” — not a number."));

    // Every pixel of the 176 by 176 face is a point: the view S902F0 has 484 entries, of which a
    // count byte keeps 484 - 256 = 228.
    window.set_text(Edit8, QStringLiteral("0.007"));
    english.click("Button2");
    EXPECT_EQ(english.errors.size(), 2);
    ASSERT_EQ(english.warnings.size(), 1);
    EXPECT_TRUE(english.warnings[0]
                    .split(u'\n')
                    .contains(QStringLiteral("View “S902F0”: 484 entries, but a one-byte count holds at most 255 — a "
                                             "game will read 228 and draw only the first 228.")))
        << english.warnings[0].toStdString();
}

// The same session in either language: import a picture, tick the attribute byte, run both
// perspective sets. What it writes, what it draws and where the controls stand are the same.
TEST(EnglishWindow, FilesPreviewAndGeometryAreThoseOfTheRussianWindow)
{
    struct Session {
        std::map<std::string, std::string> files;
        QImage preview;
        std::map<QString, QRect> geometry;
    };
    const auto run = [](Language language) {
        WindowIn in(language);
        fixture::write_wall_picture(in.folder / "wall.bmp");
        const QString file = QString::fromStdString((in.folder / "wall.bmp").string());
        in.window->choose_picture = [file] { return file; };
        in.click("Button4");
        in.window->set_checked(CheckBox4, true);
        in.click("Button2");
        in.click("Button3");
        EXPECT_TRUE(in.errors.isEmpty()) << in.errors.join(u'\n').toStdString();
        return Session{fixture::snapshot(in.folder.path()),
                       in.window->findChild<QWidget*>(QStringLiteral("Image1"))->grab().toImage(), in.geometry()};
    };
    const Session russian = run(Language::russian);
    const Session english = run(Language::english);

    for (const char* name : {"wall.bmp", "original.txt", "source.txt", "sprites90.txt", "sprites45.txt"})
        EXPECT_TRUE(english.files.count(name)) << name;
    // Windows-1251 "; всего: " opens the closing line of every listing in either language.
    EXPECT_NE(english.files.at("sprites45.txt").rfind("\r\n; \xE2\xF1\xE5\xE3\xEE: "), std::string::npos);
    ASSERT_EQ(english.files.size(), russian.files.size());
    for (const auto& [name, bytes] : russian.files)
        EXPECT_TRUE(english.files.count(name) && english.files.at(name) == bytes) << name << " differs";
    EXPECT_TRUE(english.preview == russian.preview);
    EXPECT_EQ(english.geometry.size(), russian.geometry.size());
    for (const auto& [name, place] : russian.geometry)
        EXPECT_TRUE(english.geometry.count(name) && english.geometry.at(name) == place) << name.toStdString();
    for (const char* control : {"CheckBox1", "Edit10", "Label15", "ProgressBar1"})
        EXPECT_EQ(english.geometry.count(QString::fromLatin1(control)), 1u) << control;
}

// Every caption in the room that the window gives its control: a button's and a one-line check
// box's on one line, a two-line check box's in its two lines, and a label's before the control
// it names and within the window.
TEST(EnglishWindow, CaptionsFitTheirControlsInEitherLanguage)
{
    const std::pair<const char*, const char*> labelled[] = {
        {"Label5", "Edit5"}, {"Label6", "Edit6"}, {"Label1", "Edit3"}, {"Label7", "Edit7"}, {"Label2", "Edit1"},
        {"Label3", "Edit2"}, {"Label8", "Edit8"}, {"Label4", "Edit4"}, {"Label9", "Edit9"}, {"Label10", "Edit10"},
        {"Label12", "ScrollBar1"}, {"Label15", nullptr}, {"Label11", nullptr},
    };
    for (const Language language : {Language::russian, Language::english}) {
        SCOPED_TRACE(language == Language::english ? "English" : "Russian");
        WindowIn in(language);
        const TForm1& window = *in.window;

        for (const QPushButton* button : window.findChildren<QPushButton*>()) {
            if (button->window() != &window)
                continue;
            EXPECT_LE(button->sizeHint().width(), button->width()) << button->text().toStdString();
        }
        for (const QCheckBox* box : window.findChildren<QCheckBox*>()) {
            if (box->window() != &window)
                continue;
            const std::string caption = box->text().toStdString();
            // The room beside the indicator, where the caption is drawn.
            QStyleOptionButton option;
            option.initFrom(box);
            option.text = box->text();
            const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
            const QFontMetrics& metrics = box->fontMetrics();
            if (!dynamic_cast<const WrappingCheckBox*>(box)) {
                EXPECT_LE(metrics.horizontalAdvance(box->text()), room.width()) << caption;
                continue;
            }
            const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
            const QRect used = metrics.boundingRect(room, flags, box->text());
            EXPECT_LE(used.width(), room.width()) << caption;
            EXPECT_LE(used.height(), metrics.boundingRect(room, flags, QStringLiteral("X\nX")).height())
                << caption << ": more than two lines";
        }
        for (const auto& [label_name, control_name] : labelled) {
            const auto* label = window.findChild<QLabel*>(QString::fromLatin1(label_name));
            ASSERT_NE(label, nullptr) << label_name;
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << label_name;
            EXPECT_LE(label->geometry().right(), window.width() - 1) << label_name << " runs off the window";
            if (control_name) {
                const auto* control = window.findChild<QWidget*>(QString::fromLatin1(control_name));
                EXPECT_LT(label->geometry().right(), control->x()) << label_name << " runs into " << control_name;
            }
        }
    }
}

}  // namespace
}  // namespace korvel
