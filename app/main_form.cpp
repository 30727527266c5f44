#include "app/main_form.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QScreen>

#include <exception>

#include "app/application.h"
#include "common/failure.h"
#include "common/text.h"

namespace korvel {

// A title bar with a close button alone: on X11 these hints become the Motif decoration hints that
// window managers honour. A Qt::Tool window would have a smaller title bar, but most desktops
// leave such utility windows out of the task bar, and closing it would not end the program.
TForm1::TForm1()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Form2(new TForm2(this)),
      OpenPictureDialog1(new QFileDialog(this, QString(), QString(), QStringLiteral("Bitmaps (*.bmp)"))),
      core_(*this, *Form2)
{
    setWindowTitle(Text::tr("Перспективная проекция на экран ZX Spectrum 256x192"));
    setFont(form_font());
    // A fixed size also tells the window manager to offer no maximise button and no resizing.
    setFixedSize(1009, 731);
    QRect placed = rect();
    placed.moveCenter(QGuiApplication::primaryScreen()->geometry().center());
    move(placed.topLeft());

    OpenPictureDialog1->setObjectName(QStringLiteral("OpenPictureDialog1"));
    OpenPictureDialog1->setFileMode(QFileDialog::ExistingFile);
    choose_picture = [this] {
        const bool chosen = OpenPictureDialog1->exec() == QDialog::Accepted;
        // A name typed and confirmed with Return while its completion list is open leaves that
        // list on screen over the preview until the next click; it goes with the dialog.
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        return chosen ? OpenPictureDialog1->selectedFiles().value(0) : QString();
    };
    show_error = [this](const QString& message) {
        QMessageBox::critical(this, QString::fromLatin1(application_title), message);
    };
    show_warning = [this](const QString& message) {
        QMessageBox::warning(this, QString::fromLatin1(application_title), message);
    };

    create_controls();
    core_.on_preview_cleared([this] { Image1->repaint(); });
}

QString TForm1::text(EditId edit) const
{
    return edits_[edit - 1]->text();
}

void TForm1::set_text(EditId edit, const QString& text)
{
    edits_[edit - 1]->setText(text);
}

bool TForm1::checked(CheckBoxId box) const
{
    return check_boxes_[box - 1]->isChecked();
}

void TForm1::set_checked(CheckBoxId box, bool checked)
{
    check_boxes_[box - 1]->setChecked(checked);
}

int TForm1::position(ScrollBarId bar) const
{
    return scroll_bars_[bar - 1]->value();
}

void TForm1::Button1Click()
{
    run_command([this] { core_.source_surface(); });
}

void TForm1::Button2Click()
{
    run_command([this] { core_.straight_perspective_set(); });
    show_warnings();
}

void TForm1::Button3Click()
{
    run_command([this] { core_.diagonal_perspective_set(); });
    show_warnings();
}

// A cancelled dialog ends the command at once: the point file and the size fields stay as they
// were.
void TForm1::Button4Click()
{
    const QString picture = choose_picture();
    if (picture.isEmpty())
        return;
    run_command([&] { core_.import_picture(QFile::encodeName(picture).toStdString()); });
}

// The command keeps the thread to its end; what it drew on the preview reaches the screen with
// the next paint, which the event loop does as soon as the click returns.
void TForm1::run_command(const std::function<void()>& command)
{
    QString failure;
    try {
        command();
    } catch (const std::exception& error) {
        failure = failure_message(error);
    }
    Image1->update();
    if (!failure.isEmpty())
        show_error(failure);
}

// Only the perspective sets show their warnings, and only about counts: the source view, alone or
// after an import, is for checking the face, and a face drawn at full size often has more cells
// than a count byte holds there; a face without points shows itself as an empty preview.
void TForm1::show_warnings()
{
    QStringList texts;
    for (const Warning& warning : core_.warnings())
        if (warning.kind == Warning::Kind::count_overflow)
            texts << warning.text;
    if (!texts.isEmpty())
        show_warning(texts.join(u'\n'));
}

}  // namespace korvel
