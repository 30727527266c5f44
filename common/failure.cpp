#include "common/failure.h"

#include <new>

namespace korvel {

QString failure_message(const std::exception& error)
{
    if (dynamic_cast<const Failure*>(&error))
        return QString::fromUtf8(error.what());
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return QStringLiteral("не хватает памяти");
    return QStringLiteral("внутренняя ошибка: %1").arg(QString::fromUtf8(error.what()));
}

}  // namespace korvel
