/*
 * Checks the two period date boxes before a report runs and ends the user action when they are
 * refused.
 */
#include "reports/shared/PeriodCheck.h"

#include "core/Errors.h"
#include "reports/shared/DateBox.h"
#include "session/MessageService.h"

#include <QCoreApplication>

namespace korva {

void ValidarPeriodo(DateBox *start, DateBox *end)
{
    const auto refuse = [start](const char *text) {
        // The translation context matches the one the QT_TRANSLATE_NOOP markers register the texts
        // under, so the translation lookup finds them.
        messages().information(QCoreApplication::translate("korva::PeriodCheck", text),
                               start->window());
        // Both refusals send the focus to the start box, even when only the end date is missing.
        start->setFocus(Qt::OtherFocusReason);
        abortSilently();
    };
    const QDate from = start->date();
    const QDate to = end->date();
    if (!from.isValid() || !to.isValid())
        refuse(QT_TRANSLATE_NOOP("korva::PeriodCheck",
                                 "ATENÇÃO: É necessário informar o início e o fim do período!"));
    if (to < from)
        refuse(QT_TRANSLATE_NOOP("korva::PeriodCheck",
                                 "ATENÇÃO: A Data Inicial não pode ser maior que a Data Final!"));
}

} // namespace korva
