/*
 * Runs the exit checks of the assessment and driver rows through their two CodeFilter objects,
 * with the lookups module supplying each lookup. A found assessment resets the driver row, and the
 * driver check then limits drivers to that assessment.
 */
#include "reports/shared/AssessmentDriverChecks.h"

#include "reports/shared/AssessmentDriverLookups.h"
#include "reports/shared/CodeFilter.h"

#include <QCoreApplication>

namespace korva {

void AssessmentDriverChecks::checkAssessment(const QDate &from, const QDate &to,
                                             const std::function<qint64()> &company)
{
    // Set only from inside the lookup, so it stays false for a code of 0, which check() answers
    // without calling the lookup.
    bool found = false;
    m_assessment.check(
        [&](qint64 assessment) {
            auto period = lookups::assessmentPeriod(assessment, from, to, company());
            found = period.has_value();
            return period;
        },
        tr("Apuração inválida ou não localizada no Perído Informado."));
    if (found) {
        m_driver.setValue(0);
        m_driver.showAll();
    }
}

void AssessmentDriverChecks::checkDriver()
{
    const qint64 assessment = m_assessment.value();
    // A box that holds no whole number reads as the largest code, which is above 0, so it gets the
    // assessment message.
    const QString message = assessment > 0 ? tr("Motorista inválido ou não foi feito a Apuração de "
                                                "Gratificação para o Perído Informado.")
                                           : tr("Motorista inválido ou não cadastrado.");
    m_driver.check([assessment](qint64 code) { return lookups::driverName(code, assessment); },
                   message);
}

} // namespace korva
