#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QLabel;
class QToolButton;

namespace korva {

class TNumEdit;

// One code filter row of a report form: a numeric code box, its flat lookup
// button (21 x 21, magnifier) and the bold navy name label beside them.
// The form keeps the look-ups themselves; the row gives them the usual
// behaviour:
//  * leaving the box runs the form's exit check, guarded;
//  * the button, and F3 in the box (which still passes the key on), run the
//    form's lookup handler, guarded, and only while the button is enabled;
//  * check() and pick() are the exit check and the lookup every row shares.
class CodeFilter : public QObject
{
    Q_OBJECT

public:
    // Finds the code of the box: the name for a code, or nothing when the
    // database does not know it (or it fails the row's conditions).
    using Lookup = std::function<std::optional<QString>(qint64 code)>;
    // Opens the search dialog; the chosen value or a null one.
    using Search = std::function<QVariant()>;

    // allText: what the name label shows for 0 or a rejected code ("<Todos>",
    // "<Todas>"). The row styles the three controls and shows allText.
    CodeFilter(TNumEdit *box, QToolButton *button, QLabel *name, QString allText,
               QObject *parent = nullptr);

    TNumEdit *box() const { return m_box; }
    QToolButton *button() const { return m_button; }
    QLabel *nameLabel() const { return m_name; }

    // The whole number in the box, read exactly; 0 when empty. A box that
    // holds no whole number (a pasted fraction, more digits than 64 bits
    // hold) reads as the largest code, which no record has: it is refused
    // like any unknown code, never rounded to a neighbour and never taken for
    // 0, which would lift the restriction.
    qint64 value() const;
    void setValue(qint64 code);
    QString text() const;
    QString name() const;
    void setAllText(const QString &allText);

    // Box and button together.
    void setEnabled(bool enabled);

    // Binds leaving the box to exitHandler and the button and F3 to
    // lookupHandler. Both run guarded.
    void bind(std::function<void()> exitHandler, std::function<void()> lookupHandler);

    // The exit check: 0 shows allText; otherwise a known code shows its name,
    // an unknown one resets the label, puts the focus back on the box, where
    // the code stays, and shows notFoundMessage in a warning. A look-up that
    // fails resets the label before its error goes on.
    void check(const Lookup &lookup, const QString &notFoundMessage);
    void showAll();

    // When the exit check follows a search: always (also after a cancelled
    // one), or only when a value came back.
    enum class CheckAfter { Always, WhenChosen };
    // The lookup: focus on the box, the search, its value into the box, then
    // the exit check as `after` says.
    void pick(const Search &search, CheckAfter after, const std::function<void()> &exitCheck);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void runLookup();

    TNumEdit *m_box;
    QToolButton *m_button;
    QLabel *m_name;
    QString m_allText;
    std::function<void()> m_lookupHandler;
};

} // namespace korva
