#include <QApplication>

#include "app/application.h"
#include "app/main_form.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    korvel::prepare_application();
    // The main window creates the progress window right after itself, hidden.
    korvel::TForm1 Form1;
    Form1.show();
    return application.exec();
}
