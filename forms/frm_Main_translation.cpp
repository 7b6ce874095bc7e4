// The main window's Translation command: the request, what the window shows
// while it runs, and the result or the failure in the result pane.
#include "frm_Main.h"

#include "ui_frm_Main.h"

#include "busy_animation.h"
#include "command.h"
#include "html_edit.h"
#include "params.h"
#include "request_failure_message.h"
#include "service_choice.h"
#include "service_request.h"
#include "translation_client.h"
#include "translation_markup.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScopeGuard>

namespace wendrake {

QString TrimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    return text.sliced(begin, end - begin);
}

void TfrmMain::btnTranslateClick()
{
    RunCommand([this] { DoTranslate(); });
}

void TfrmMain::DoTranslate()
{
    QString resultText;
    std::string errorText;
    FLastSource = TrimBlanks(ui->E1->GetPlainText());
    if (FLastSource.isEmpty()) {
        ui->e2->setFocus();
        return;
    }
    ui->e2->LoadHTMLSource(QString());
    // The settings as Options left them: a new choice counts from this press on.
    const ServiceDescription service = DescribeService(Params);
    // Only the built-in answer is markup; the added services answer plain text.
    const bool plainAnswer = service.kind != ServiceKind::BuiltIn;
    if (const QString gap = ServiceSetupMessage(service, MessageTexts); !gap.isEmpty()) {
        errorText = gap.toStdString();
    } else {
        const TranslationReply reply = RequestFromService(service);
        const QString failure = TranslationFailureMessage(service, reply, MessageTexts);
        if (!failure.isEmpty())
            errorText = failure.toStdString();
        else if (plainAnswer)
            resultText = ReadServiceAnswer(service, reply).text;
        else
            ParseTranslation(reply.text(), resultText, errorText);
    }

    const bool succeeded = errorText.empty();
    ui->e2->BeginUpdate();
    if (succeeded)
        ui->e2->SetFontName(QLatin1String(ResultFontFamily));
    // The result enters as markup (the service's line breaks are "<br>"
    // elements), cleaned of all a service could do harm with; an error is text.
    ui->e2->LoadHTMLSource(QLatin1String(ContentTypeMark));
    ui->e2->LoadSanitizedHTML(ui->e2->GetHTMLSource() + QLatin1String("<div>") +
                              (!succeeded    ? PlainTranslationMarkup(QString::fromStdString(errorText))
                               : plainAnswer ? PlainTranslationMarkup(resultText)
                                             : SanitizeTranslationMarkup(resultText)) +
                              QLatin1String("</div>"));
    ui->e2->EndUpdate();

    // What the user reads goes to the clipboard; a failure leaves it alone.
    if (Params.AutoCopy && succeeded) {
        FLastResult = ui->e2->GetPlainText();
        QGuiApplication::clipboard()->setText(FLastResult);
    }
}

TranslationReply TfrmMain::RequestFromService(const ServiceDescription &service)
{
    PrepareServiceRequest(HTTP, service);
    StartBusyAnimation(ui->ImgLoad, "bar");
    const auto stopAnimation = qScopeGuard([this] { StopBusyAnimation(ui->ImgLoad); });

    const bool englishToKorean = Params.Direction == 0;
    const QString sourceCode = englishToKorean ? QStringLiteral("en") : QStringLiteral("ko");
    const QString targetCode = englishToKorean ? QStringLiteral("ko") : QStringLiteral("en");
    TranslationReply reply;
    const RequestUnderWay underWay(*this);
    RunWithoutInput(
        [&] { reply = RequestServiceTranslation(HTTP, service, FLastSource, sourceCode, targetCode); },
        [this](QObject *receiver, QEvent *event) { return inputDuringRequest(receiver, event); });
    return reply;
}

TfrmMain::RequestUnderWay::RequestUnderWay(TfrmMain &window)
    : m_window(window), m_caption(window.ui->btnTranslate->text())
{
    m_window.m_requestRunning = true;
    m_window.ui->btnTranslate->setText(m_window.MessageTexts.text(QStringLiteral("strCancel")));
    for (TProfDHTMLEdit2 *pane : {m_window.ui->E1, m_window.ui->e2})
        pane->viewport()->setCursor(Qt::BusyCursor);
}

TfrmMain::RequestUnderWay::~RequestUnderWay()
{
    for (TProfDHTMLEdit2 *pane : {m_window.ui->E1, m_window.ui->e2})
        pane->viewport()->setCursor(Qt::IBeamCursor);
    m_window.ui->btnTranslate->setText(m_caption);
    m_window.m_requestRunning = false;
}

bool TfrmMain::inputDuringRequest(QObject *receiver, QEvent *event)
{
    // Escape anywhere cancels; the Cancel button takes its own clicks and keys.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape &&
        static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
        HTTP.cancel();
        return false;
    }
    return receiver == ui->btnTranslate && event->type() != QEvent::Shortcut;
}

} // namespace wendrake
