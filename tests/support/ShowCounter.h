#pragma once

#include <QEvent>
#include <QObject>

namespace korva::test {

// Counts the showings of the windows it is installed on (a test that expects
// no search dialog checks that it stayed at 0).
class ShowCounter : public QObject
{
public:
    int shows = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Show)
            ++shows;
        return false;
    }
};

} // namespace korva::test
