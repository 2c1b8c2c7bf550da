/*
 * A help dialog built around a QTextBrowser that shows local HTML pages. Links are loaded inside
 * the browser rather than handed to the desktop. The Back button drives the browser's history and
 * is enabled only while a step back is available. The window title follows the loaded page's
 * document title. Otevrit loads a page by its absolute file URL, and StrankaNapovedy builds such a
 * path from the program folder and a topic.
 */
#include "app/help_window.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace arvelo::app {

TfrmNapoveda::TfrmNapoveda(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmNapoveda"));
    setWindowTitle(QStringLiteral("Nápověda"));
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("tbNapoveda"));
    m_browser->setOpenLinks(true);
    // With setOpenLinks on and this off, a clicked link is loaded into the same browser.
    m_browser->setOpenExternalLinks(false);
    auto* tlacitka = new QDialogButtonBox(this);
    QPushButton* zpet = tlacitka->addButton(QStringLiteral("< Zpět"), QDialogButtonBox::ActionRole);
    zpet->setObjectName(QStringLiteral("btnZpet"));
    // Back starts disabled because there is no history yet; backwardAvailable enables it later.
    zpet->setEnabled(false);
    QPushButton* zavrit =
        tlacitka->addButton(QStringLiteral("Zavřít"), QDialogButtonBox::RejectRole);
    zavrit->setObjectName(QStringLiteral("btnZavrit"));
    connect(zpet, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, zpet, &QPushButton::setEnabled);
    connect(tlacitka, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // After each page change, the title shows that page's document title, or the plain title when
    // the page has none.
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString titulek = m_browser->documentTitle();
        setWindowTitle(titulek.isEmpty() ? QStringLiteral("Nápověda")
                                         : QStringLiteral("Nápověda - ") + titulek);
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser, 1);
    layout->addWidget(tlacitka);
    resize(820, 680);
}

bool TfrmNapoveda::Otevrit(const QString& path) {
    // A missing page returns false and leaves the current page shown.
    if (!QFileInfo(path).isFile()) {
        return false;
    }
    m_browser->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    return true;
}

QString StrankaNapovedy(const QString& adresarProgramu, const QString& tema) {
    // This is plain concatenation, so the folder must end in "/". For example, "/opt/a/" and
    // "pgMain.htm" give "/opt/a/napoveda/pgMain.htm".
    return adresarProgramu + QStringLiteral("napoveda/") + tema;
}

} // namespace arvelo::app
