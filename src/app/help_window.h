#pragma once

#include <QDialog>

class QTextBrowser;

namespace arvelo::app {

// The program's own help window: the help pages are HTML beside the program,
// shown in a text browser, so that help works without a desktop browser.
// Links between the pages and their pictures are followed inside the window.
class TfrmNapoveda final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNapoveda(QWidget* parent = nullptr);
    // False when the page does not exist.
    bool Otevrit(const QString& path);
    QTextBrowser* prohlizec() const { return m_browser; }

private:
    QTextBrowser* m_browser;
};

// The path of a help topic ("pgMain.htm") for a program folder ending in "/".
QString StrankaNapovedy(const QString& adresarProgramu, const QString& tema);

} // namespace arvelo::app
