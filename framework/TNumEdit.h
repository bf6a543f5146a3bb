#pragma once

#include <QLineEdit>

#include <functional>
#include <optional>

namespace korva {

// Single-line box for one number (code filters, the preview's page box).
// While focused it holds plain editable text that a key filter keeps a
// well-formed number; unfocused it paints the number formatted with the
// module's separators. The number is never kept apart from the text: value()
// always reads it from the text. On leaving, an optional range check can keep
// the focus in the box; the owner's exit handling belongs on exited(), which
// is emitted only when the check passes.
class TNumEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(int decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(bool showSeparator READ showSeparator WRITE setShowSeparator)
    Q_PROPERTY(double maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(double minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(double value READ value WRITE setValue USER true)

public:
    using OutOfRangeHandler = std::function<void(TNumEdit *)>;

    explicit TNumEdit(QWidget *parent = nullptr);

    // Left, right (the default) or centred; used when editing and painting.
    void setAlignment(Qt::Alignment alignment);
    using QLineEdit::alignment;

    int decimals() const { return m_decimals; }
    // Re-formats the current text with the new number of decimals, even when
    // the number stays the same.
    void setDecimals(int decimals);

    bool showSeparator() const { return m_showSeparator; }
    void setShowSeparator(bool show);

    // Both bounds 0: no range check.
    double maxValue() const { return m_maxValue; }
    void setMaxValue(double value) { m_maxValue = value; }
    double minValue() const { return m_minValue; }
    void setMinValue(double value) { m_minValue = value; }

    double value() const;
    // Writes the number with fixed decimals and no thousands separators.
    void setValue(double value);

    // The text read exactly as a whole number (a code): nothing for a
    // fraction or more digits than 64 bits hold.
    std::optional<qint64> wholeValue() const;
    // Writes a whole number digit for digit (a double would round codes
    // beyond 2^53 to a neighbour).
    void setWholeValue(qint64 value);

    // Called with the box when the range check fails on leaving; without a
    // handler the box beeps instead.
    void setOnOutOfRange(OutOfRangeHandler handler) { m_onOutOfRange = std::move(handler); }

    // The text painted while the box does not have the focus.
    QString formattedText() const;

signals:
    // The box took the focus (after its text was re-written for editing).
    void entered();
    // The box lost the focus and its range check passed.
    void exited();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    static int characterCode(const QKeyEvent *event);
    QString editText(double value) const;
    QString editTextKeepingNumber() const;
    bool rangeCheckPasses();
    bool fitsWidth(const QString &insertion) const;
    QRect textArea() const;
    void selectAllIfFocused();

    int m_decimals = 2;
    bool m_showSeparator = true;
    double m_maxValue = 0;
    double m_minValue = 0;
    OutOfRangeHandler m_onOutOfRange;
    bool m_entered = false;       // between the enter and the exit handling
    bool m_selectOnPress = false; // a mouse press brought the focus
    bool m_swallowDrag = false;   // that press selected all; ignore its drag
};

} // namespace korva
