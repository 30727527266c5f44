#include "app/progress_form.h"

#include <QCoreApplication>

#include "app/application.h"
#include "common/text.h"

namespace korvel {

// A tool window of the main window: it stays above it and takes no place of its own among the
// desktop's windows.
TForm2::TForm2(QWidget* main_window)
    : QWidget(main_window, Qt::Tool | Qt::FramelessWindowHint), ProgressBar1(new QProgressBar(this))
{
    setWindowTitle(Text::tr("Построение перспективы..."));
    setFont(form_font());
    setFixedSize(398, 53);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(16, 16, 369, 17);
    // A plain bar without a percentage beside it, starting empty rather than in Qt's "no value yet".
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setValue(0);
}

void TForm2::set_minimum(int minimum)
{
    ProgressBar1->setMinimum(minimum);
}

void TForm2::set_maximum(int maximum)
{
    ProgressBar1->setMaximum(maximum);
}

// A pass keeps the one user-interface thread until it ends, so the bar's new position has to be
// put on the screen here. A bare repaint() is not enough: the window system exposes the freshly
// shown window through an event, and until that event is handled Qt paints nothing of it; and
// the bar itself skips changes narrower than one of its chunks. So the bar is marked for
// painting at every step and the pending events are handled, but without the user's input:
// clicks, keys and the close request wait in the queue until the command has returned, as they
// would in any one-thread program that is busy.
void TForm2::set_position(int position)
{
    ProgressBar1->setValue(position);
    ProgressBar1->update();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int TForm2::position() const
{
    return ProgressBar1->value();
}

void TForm2::show()
{
    QRect placed = rect();
    placed.moveCenter(parentWidget()->frameGeometry().center());
    move(placed.topLeft());
    QWidget::show();
}

void TForm2::close()
{
    hide();
}

}  // namespace korvel
