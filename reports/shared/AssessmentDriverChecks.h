#pragma once

#include <QCoreApplication>
#include <QDate>

#include <functional>

namespace korva {

class CodeFilter;

// The exit checks of the assessment and driver rows, which both driver
// billing windows share: an assessment is looked up within the period and the
// company, and names its own drivers, so a driver is looked up within it.
class AssessmentDriverChecks
{
    Q_DECLARE_TR_FUNCTIONS(korva::AssessmentDriverChecks)

public:
    AssessmentDriverChecks(CodeFilter &assessment, CodeFilter &driver)
        : m_assessment(assessment), m_driver(driver)
    {
    }

    // A found assessment starts the driver filter over. `company` is asked
    // for only when there is a code to look up.
    void checkAssessment(const QDate &from, const QDate &to,
                         const std::function<qint64()> &company);
    void checkDriver();

private:
    CodeFilter &m_assessment;
    CodeFilter &m_driver;
};

} // namespace korva
