#pragma once

#include <QDialog>

#include <exception>
#include <functional>

class QPlainTextEdit;
class QPushButton;
class QMenu;

namespace korva {

// The module's error dialog. It shows the database's wording of an error
// (KORVA.pkg_erro.mensagem_erro) instead of the raw text, and keeps the raw
// text as technical information the user can copy for support.
class TF_Erro : public QDialog
{
    Q_OBJECT

public:
    // Runs the accounting-inconsistency round for errors that carry the
    // posting marker; installed by whoever provides that round.
    using AccountingRound = std::function<void()>;

    explicit TF_Erro(QWidget *parent = nullptr);

    // The module's exception hook.
    void Translate(QObject *sender, const std::exception &error);
    // The same for an error the host met on the connection it lends the
    // module (korva-host's posting on the demo database); reached through
    // Qt's meta-object system, so nothing of it may throw.
    Q_INVOKABLE void TranslateText(const QString &message) noexcept;

    void setAccountingRound(AccountingRound round) { m_accountingRound = std::move(round); }

    // Raw text of the last error shown.
    const QString &sMensagemTecnica() const { return m_technical; }
    QPlainTextEdit *Memo1() const { return m_memo; }

    // The five lines copied for support.
    QString technicalReport() const;
    void Copiarinformaestcnicas1Click();
    void SpeedButton1Click();

    static QString messageOf(const std::exception &error);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    QString userWording(const QString &raw) const;
    // Shows an error in the database's wording, keeping the raw text.
    // `worded`: the text already is the user's (a lock wait past its bound,
    // a lost connection): the database is not asked, it could not answer.
    void showError(const QString &raw, bool worded);
    static bool isWorded(const std::exception &error);

    QString m_technical;
    QPlainTextEdit *m_memo = nullptr;
    QPushButton *m_ok = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_copyAction = nullptr;
    QAction *m_closeAction = nullptr;
    AccountingRound m_accountingRound;
};

// The module's instance, created at start-up and installed as the exception
// hook by DBSync; null outside its lifetime.
extern TF_Erro *F_Erro;

} // namespace korva
