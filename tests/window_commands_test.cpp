#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/main_form.h"
#include "tests/listing_views.h"
#include "tests/support.h"

namespace korvel {
namespace {

// Notes what the progress window goes through: when it is shown and hidden, where it stands, and
// every value its bar is painted with while it is on screen.
class ProgressWatch : public QObject {
public:
    explicit ProgressWatch(TForm2& form) : form_(form)
    {
        form_.installEventFilter(this);
        form_.ProgressBar1->installEventFilter(this);
    }

    std::vector<std::string> events;
    std::vector<int> painted;
    QPoint centre_when_shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &form_ && event->type() == QEvent::Show) {
            events.push_back("show");
            centre_when_shown = form_.frameGeometry().center();
        } else if (watched == &form_ && event->type() == QEvent::Hide) {
            events.push_back("hide");
        } else if (watched == form_.ProgressBar1 && event->type() == QEvent::Paint && form_.isVisible()) {
            painted.push_back(form_.ProgressBar1->value());
        }
        return false;
    }

private:
    TForm2& form_;
};

// The window on screen, working in a fresh folder that is the current working directory.
class WindowCommands : public ::testing::Test {
protected:
    WindowCommands() : previous_dir_(QDir::currentPath())
    {
        QDir::setCurrent(QString::fromStdString(folder.path().string()));
        Form1.show_error = [this](const QString& message) { errors.push_back(message); };
        Form1.show_warning = [this](const QString& message) { warnings.push_back(message); };
        Form1.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Form1));
    }
    ~WindowCommands() override { QDir::setCurrent(previous_dir_); }

    void click(const char* button)
    {
        auto* widget = Form1.findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton);
    }

    // What Image1 shows at a preview pixel.
    QRgb shown(int x, int y)
    {
        QWidget* image = Form1.findChild<QWidget*>(QStringLiteral("Image1"));
        return image->grab().toImage().pixel(x, y) & 0xFFFFFF;
    }

    fixture::WorkFolder folder;
    TForm1 Form1;
    QStringList errors;
    QStringList warnings;

private:
    QString previous_dir_;
};

// Three points of a face in the top left corner of its 176 by 176 picture. The source view
// centres the face on the screen, 40 columns and 8 rows in, and shows each pixel as a black
// 3 by 3 dot around preview pixel (3 x, 3 y).
constexpr char corner_face[] = "p 0 0 0\r\np 1 0 0\r\np 0 1 0\r\n";

TEST_F(WindowCommands, SourceViewWritesTheListingAndShowsTheFace)
{
    const QColor background = Form1.palette().color(QPalette::Window);
    EXPECT_EQ(Form1.grab().toImage().pixelColor(10 + 120, 16 + 24), background)
        << "before the first command the window's background shows through the preview";

    fixture::write_bytes(folder / "original.txt", corner_face);
    click("Button1");

    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(fixture::read_bytes(folder / "source.txt"),
              "SOURCE\r\nDEFB 1\r\nDEFB 128+1,5, 192,128,0,0,0,0,0,0\r\n\r\n; \xE2\xF1\xE5\xE3\xEE: 11 \xE1\xE0\xE9\xF2\r\n");
    for (const auto& [x, y] : {std::pair{119, 23}, {120, 24}, {121, 25}, {124, 24}, {120, 28}})
        EXPECT_EQ(shown(x, y), 0u) << x << ", " << y;
    for (const auto& [x, y] : {std::pair{118, 24}, {125, 24}, {120, 29}, {0, 0}, {765, 573}})
        EXPECT_EQ(shown(x, y), 0xFFFFFFu) << x << ", " << y;
    EXPECT_FALSE(Form1.Form2->isVisible());
}

TEST_F(WindowCommands, Button4ImportsTheChosenPicture)
{
    // A white 4 by 3 picture with three dark pixels: (0, 0), (1, 1) and (3, 2).
    QImage picture(4, 3, QImage::Format_RGB888);
    picture.fill(Qt::white);
    for (const QPoint pixel : {QPoint(0, 0), QPoint(1, 1), QPoint(3, 2)})
        picture.setPixelColor(pixel, QColor(0x30, 0x20, 0x10));
    const QString file = QString::fromStdString((folder / "face.bmp").string());
    ASSERT_TRUE(picture.save(file, "BMP"));
    Form1.choose_picture = [&] { return file; };
    click("Button4");

    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(fixture::read_bytes(folder / "original.txt"), "p 0 0 0\r\np 1 1 0\r\np 3 2 0\r\n");
    for (const EditId edit : {Edit5, Edit3})
        EXPECT_EQ(Form1.text(edit), QStringLiteral("4"));
    for (const EditId edit : {Edit6, Edit7})
        EXPECT_EQ(Form1.text(edit), QStringLiteral("3"));
    // The source view of a 4 by 3 face moves it by 128 - 2 and 96 - 1.5, truncated per point.
    EXPECT_TRUE(std::filesystem::exists(folder / "source.txt"));
    for (const auto& [x, y] : {std::pair{378, 282}, {381, 285}, {387, 288}})
        EXPECT_EQ(shown(x, y), 0u) << x << ", " << y;
}

TEST_F(WindowCommands, Button4CancelledOrRefusedChangesNothing)
{
    fixture::write_bytes(folder / "original.txt", corner_face);
    Form1.choose_picture = [] { return QString(); };
    click("Button4");
    EXPECT_TRUE(errors.isEmpty());

    fixture::write_bytes(folder / "face.bmp", "not a picture");
    Form1.choose_picture = [&] { return QString::fromStdString((folder / "face.bmp").string()); };
    click("Button4");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("face.bmp"))) << errors[0].toStdString();

    EXPECT_EQ(fixture::read_bytes(folder / "original.txt"), corner_face);
    EXPECT_FALSE(std::filesystem::exists(folder / "source.txt"));
    for (const EditId edit : {Edit5, Edit3, Edit6, Edit7})
        EXPECT_EQ(Form1.text(edit), QStringLiteral("176"));
}

// Accepts every message box of a window as soon as it is up, noting what it showed and whether
// the progress window stood beside it.
class MessageBoxes {
public:
    struct Box {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        bool progress_shown = false;
    };

    explicit MessageBoxes(const TForm1& window)
    {
        QObject::connect(&closer_, &QTimer::timeout, &closer_, [this, &window] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown.push_back({box->windowTitle(), box->text(), box->icon(), window.Form2->isVisible()});
                box->accept();
            }
        });
        closer_.start(10);
    }

    std::vector<Box> shown;

private:
    QTimer closer_;
};

TEST_F(WindowCommands, ErrorBoxCaptionedKorvelThenTheWindowGoesOn)
{
    TForm1 window;
    MessageBoxes boxes(window);

    // No point file in the working folder.
    window.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Korvel"));
    EXPECT_EQ(boxes.shown[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("original.txt"))) << boxes.shown[0].text.toStdString();

    fixture::write_bytes(folder / "original.txt", corner_face);
    window.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(folder / "source.txt"));
}

// An all-dark face 176 pixels square: its source view has 484 entries, and so have some views of
// the perspective sets. Only the sets warn, once each, naming every such view; the source view,
// alone or after an import, is for checking the face.
TEST_F(WindowCommands, PerspectiveSetsWarnOnceOfViewsAboveAByteOfEntries)
{
    fixture::write_bytes(folder / "original.txt", fixture::dark_face(176, 176));
    click("Button1");
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
    QImage dark(176, 176, QImage::Format_RGB888);
    dark.fill(Qt::black);
    const QString picture = QString::fromStdString((folder / "dark.bmp").string());
    ASSERT_TRUE(dark.save(picture, "BMP"));
    Form1.choose_picture = [&] { return picture; };
    click("Button4");
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
    EXPECT_NE(fixture::read_bytes(folder / "source.txt").find("SOURCE\r\nDEFB 484\r\n"), std::string::npos);

    for (const auto& [button, listing] : {std::pair{"Button2", "sprites90.txt"}, std::pair{"Button3", "sprites45.txt"}}) {
        warnings.clear();
        click(button);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        const fixture::ListingViews views = fixture::listing_views(fixture::read_bytes(folder / listing));
        QStringList expected;
        for (const std::string& name : views.names) {
            const long count = views.counts.at(name);
            if (count > 255)
                expected << QStringLiteral("Вид «%1»: записей %2, а однобайтный счётчик вмещает не больше 255 — игра "
                                           "прочтёт %3 и нарисует только первые %3.")
                                .arg(QString::fromStdString(name))
                                .arg(count)
                                .arg(count % 256);
        }
        ASSERT_FALSE(expected.isEmpty()) << listing;
        EXPECT_EQ(warnings, QStringList{expected.join(u'\n')}) << listing;
    }
}

// korvel-cli warns of a point file without points; the window shows the empty preview alone.
TEST_F(WindowCommands, AFaceWithoutPointsShowsNoBox)
{
    fixture::write_bytes(folder / "original.txt", "");
    for (const char* button : {"Button1", "Button2", "Button3"})
        click(button);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
    EXPECT_EQ(fixture::read_bytes(folder / "sprites45.txt"), fixture::total_line(0));
}

TEST_F(WindowCommands, WarningBoxCaptionedKorvelAfterTheSetHasFinished)
{
    TForm1 window;
    MessageBoxes boxes(window);
    fixture::write_bytes(folder / "original.txt", fixture::dark_face(176, 176));
    window.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Korvel"));
    EXPECT_EQ(boxes.shown[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("«S902F0»: записей 484"))) << boxes.shown[0].text.toStdString();
    EXPECT_FALSE(boxes.shown[0].progress_shown);
}

TEST_F(WindowCommands, ProgressWindowMovesDuringAPassAndHidesAfterIt)
{
    ProgressWatch watch(*Form1.Form2);
    fixture::write_bytes(folder / "original.txt", corner_face);
    click("Button2");

    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_TRUE(warnings.isEmpty()) << "no view of three points has more than 255 entries";
    EXPECT_TRUE(std::filesystem::exists(folder / "sprites90.txt"));
    EXPECT_EQ(watch.events, (std::vector<std::string>{"show", "hide"}));
    EXPECT_LE((watch.centre_when_shown - Form1.frameGeometry().center()).manhattanLength(), 1)
        << "the progress window stands in the middle of the main window";
    // With the default 7 levels of 11 positions the pass steps the bar 77 times, and the bar is
    // painted at every step while its window is up.
    std::set<int> painted(watch.painted.begin(), watch.painted.end());
    for (int position = 1; position <= 77; ++position)
        EXPECT_TRUE(painted.count(position)) << "position " << position << " never reached the screen";
    EXPECT_TRUE(std::is_sorted(watch.painted.begin(), watch.painted.end()));
}

TEST_F(WindowCommands, ProgressWindowHiddenAfterAFailedPass)
{
    ProgressWatch watch(*Form1.Form2);
    fixture::write_bytes(folder / "original.txt", corner_face);
    // A folder in the listing's place makes the pass fail once its progress window is up.
    std::filesystem::create_directory(folder / "sprites90.txt");
    click("Button2");

    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("sprites90.txt"))) << errors[0].toStdString();
    EXPECT_EQ(watch.events, (std::vector<std::string>{"show", "hide"}));

    std::filesystem::remove(folder / "sprites90.txt");
    click("Button2");
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "sprites90.txt"));
    EXPECT_FALSE(Form1.Form2->isVisible());
}

TEST_F(WindowCommands, AFieldThatDoesNotConvertIsReportedAndChangesNothing)
{
    fixture::write_bytes(folder / "original.txt", corner_face);
    fixture::write_bytes(folder / "sprites90.txt", "earlier listing\r\n");
    Form1.findChild<QLineEdit*>(QStringLiteral("Edit8"))->setText(QStringLiteral("0;007"));
    click("Button2");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], QStringLiteral("Поле «Коэффициент глубины»: «0;007» — не число."));
    EXPECT_EQ(fixture::read_bytes(folder / "sprites90.txt"), "earlier listing\r\n");
    EXPECT_FALSE(Form1.Form2->isVisible());

    Form1.findChild<QLineEdit*>(QStringLiteral("Edit8"))->setText(QStringLiteral("0.007"));
    click("Button2");
    EXPECT_EQ(errors.size(), 1);
    EXPECT_NE(fixture::read_bytes(folder / "sprites90.txt"), "earlier listing\r\n");
}

}  // namespace
}  // namespace korvel
