/*
 * Turns an exception into the message a front end shows.
 */
#include "common/failure.h"

#include <new>

#include "common/text.h"

namespace korvel {

QString failure_message(const std::exception& error)
{
    // A Failure's what() is its QString message in UTF-8, so it comes back unchanged.
    if (dynamic_cast<const Failure*>(&error))
        return QString::fromUtf8(error.what());
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return Text::tr("не хватает памяти");
    return Text::tr("внутренняя ошибка: %1").arg(QString::fromUtf8(error.what()));
}

}  // namespace korvel
