#pragma once

#include "regular_file.h"
#include "text_file_encoding.h"

#include <QString>
#include <QTextEdit>

namespace wendrake {

// The HTML editing pane of both panes of the main window. It offers the pane
// operations the program uses, never raises, and never fetches a resource
// named in its markup (no network, no local files).
class TProfDHTMLEdit2 final : public QTextEdit
{
    Q_OBJECT

public:
    // Larger files are not opened: no text document is that big.
    static constexpr qint64 FileSizeLimit = 16 * 1024 * 1024;

    explicit TProfDHTMLEdit2(QWidget *parent = nullptr);

    // The text of the document body; line breaks as "\n", no-break spaces
    // kept, the breaks inserted into long words left out.
    QString GetPlainText() const;

    // The whole plain text of the body becomes `text`; nothing is written
    // when it is already that text.
    void SetPlainText(const QString &text);

    // The document is replaced by one written from `markup`, all of it in
    // the pane's font and size.
    void LoadHTMLSource(const QString &markup);

    // As LoadHTMLSource, for markup made by SanitizeTranslationMarkup and put
    // into divisions after a meta element, in a time bounded by its size: it
    // is read here, as Qt's reader spends microseconds on each element and
    // would hold the window for seconds on a long answer of short lines.
    void LoadSanitizedHTML(const QString &markup);

    struct LoadResult
    {
        FileReadStatus status = FileReadStatus::CannotOpen;
        TextEncoding encoding; // what the file was read as, when Read
    };

    // A regular text file, in whichever encoding DecodeTextFile finds,
    // becomes the document. Nothing changes when it cannot be read, is larger
    // than FileSizeLimit or is not text; the status says why.
    LoadResult LoadFromFile(const QString &fileName);

    struct SaveResult
    {
        QString fileName;     // empty when the user cancelled
        bool written = false; // the whole document is in the file
    };

    // Asks for a file name with the pane's HTML save dialog, starting in
    // `initialFolder`, and writes the document's markup there in UTF-8, in
    // one step.
    SaveResult SaveAs(const QString &initialFolder = QString());

    // Prints the document through the standard print dialog.
    bool PrintDocument();

    // The markup last loaded while the document is unchanged since, else the
    // markup the pane writes for its current document.
    QString GetHTMLSource() const;

    // The font family of the whole current document.
    void SetFontName(const QString &family);

    // Redrawing is off from the first BeginUpdate to the matching EndUpdate.
    void BeginUpdate();
    void EndUpdate();

protected:
    QVariant loadResource(int type, const QUrl &name) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    QString m_loadedSource;
    int m_loadedRevision = -1;
    int m_updateDepth = 0;
};

} // namespace wendrake
