/*
 * Wraps the base report TSestavaD with the template's file location and optional handlers. Each
 * hook, load or save step first checks whether a handler is assigned and, if so, leaves the
 * decision to it; otherwise it falls back to the base class or the template files. SetReportDir
 * and SetReportName build the path that TemplatePath returns. LoadTemplate fills the template
 * through SetPredloha, and the save methods write predloha_ through ZapisSoubor. Errors other than
 * seOK reach OnError through Chyba.
 */
#include "report/template/sestava.h"

#include "report/template/predloha_cteni.h"
#include "report/template/soubor_predlohy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace arvelo::report {

namespace {

// True when the path already ends in a forward or back slash, so a separator is never appended
// twice.
bool KonciOddelovacem(const QString& path) {
    return path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'));
}

} // namespace

TSestava::TSestava(std::shared_ptr<TPageSetup> pageSetup) : TSestavaD(std::move(pageSetup)) {}

TSestava::~TSestava() = default;

void TSestava::SetReportName(const QString& name) {
    if (name.isEmpty()) {
        reportName_.clear();
        return;
    }
    // Only a dot in the file-name part starts an extension.
    qsizetype start = 0;
    // The extension can only start after the furthest '/', '\\' or ':'. Example: in "old.dir/rep"
    // the dot lies before that point, so the name becomes "old.dir/rep.pts", while "rep.txt"
    // becomes "rep.pts".
    for (QChar delimiter : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char(':')})
        start = std::max(start, name.lastIndexOf(delimiter) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot >= start ? name.left(dot) : name;
    reportName_ = base + QStringLiteral(".pts");
}

void TSestava::SetReportDir(const QString& dir) {
    reportDir_ = dir;
    if (!reportDir_.isEmpty() && !KonciOddelovacem(reportDir_))
        reportDir_ += QLatin1Char('/');
}

QString TSestava::TemplatePath() const {
    // The report's own folder is used unless ReportDirIgnore is set, and always while designing
    // (Navrhovani); otherwise the name is taken from the program's folder.
    if (!ReportDirIgnore || Navrhovani)
        return reportDir_ + reportName_;
    QString folder = SlozkaProgramu;
    // Without SlozkaProgramu the running application's folder is used; with neither, the bare name
    // is returned.
    if (folder.isEmpty() && QCoreApplication::instance() != nullptr)
        folder = QCoreApplication::applicationDirPath();
    if (!folder.isEmpty() && !KonciOddelovacem(folder))
        folder += QLatin1Char('/');
    return folder + reportName_;
}

void TSestava::ParsePredloha() {
    CtiPredlohu(*this, predloha_);
}

void TSestava::SetPredloha(const TPredloha& lines) {
    TSestavaD::SetPredloha(lines);
    // OnSetPredloha runs after the base class has taken the lines.
    if (OnSetPredloha)
        OnSetPredloha(*this);
}

bool TSestava::CheckDataSource() {
    if (!TSestavaD::CheckDataSource())
        return false;
    // Lines already present are enough even without a path; with neither there is nothing to load.
    if (predloha_.isEmpty() && TemplatePath().isEmpty()) {
        Zprava(TSestDialogy::TDruh::Chyba, QStringLiteral("Chyba"),
               QStringLiteral("Není definována cesta a název souboru s předlohou."));
        return false;
    }
    return true;
}

// The handler gets the section's kind and print by reference; without a handler print keeps the
// caller's value.
void TSestava::SectionHook(const TOddilSestavy& section, bool& print) {
    if (OnTiskOddilu)
        OnTiskOddilu(*this, section.SectionKind, print);
}

void TSestava::FunctionsComputedHook() {
    if (OnVypoctiFunkce)
        OnVypoctiFunkce(*this);
}

void TSestava::PreviewOpened() {
    if (BeforePrintPreview)
        BeforePrintPreview(*this);
}

void TSestava::PreviewClosed() {
    if (AfterPrintPreview)
        AfterPrintPreview(*this);
}

void TSestava::PreviewCustomButton(int page) {
    if (OnPreviewCustomEvent)
        OnPreviewCustomEvent(*this, page);
}

TSestError TSestava::Chyba(TSestError error) {
    // The code is returned unchanged, so callers can write "return Chyba(...)".
    if (error != TSestError::seOK && OnError)
        OnError(*this, error);
    return error;
}

TSestError TSestava::LoadTemplate(bool designing) {
    // The handler is skipped while designing, so the designer works on the stored lines or the
    // file.
    if (OnNactiPredlohu && !Navrhovani) {
        // The handler assigns Predloha itself; its answer does not matter.
        OnNactiPredlohu(*this);
        return TSestError::seOK;
    }
    if (IsStored) {
        // Stored lines are reapplied through SetPredloha so OnSetPredloha fires as for a file;
        // they are passed as a copy, not as predloha_ itself.
        const TPredloha stored = predloha_;
        SetPredloha(stored);
        return TSestError::seOK;
    }
    const QString path = TemplatePath();
    TSestError result = TSestError::seOK;
    TPredloha lines;
    if (auto read = CtiSouborPredlohy(path)) {
        lines = std::move(*read);
    } else {
        result = TSestError::seLoadTemplate;
        if (designing) {
            TSestDialogy* d = PlatneDialogy();
            // Without a dialog provider the answer is No, so nothing is created and the load
            // fails.
            const auto answer =
                d != nullptr
                    ? d->Otazka(QStringLiteral("Potvrzení"),
                                QStringLiteral("Nebyl nalezen soubor s předlohou tiskové sestavy "
                                               "\"%1\". Založit nový?")
                                    .arg(path),
                                false)
                    : TSestDialogy::TOdpoved::Ne;
            if (answer == TSestDialogy::TOdpoved::Ano) {
                if (ZapisSouborPredlohy(path, TPredloha())) {
                    result = TSestError::seOK;
                } else {
                    Zprava(TSestDialogy::TDruh::Chyba, QStringLiteral("Chyba"),
                           QStringLiteral("Soubor s předlohou se nepodařilo vytvořit. \"%1\"")
                               .arg(path));
                }
            }
        } else {
            Zprava(TSestDialogy::TDruh::Chyba, QStringLiteral("Chyba"),
                   QStringLiteral("Nebyl nalezen soubor s předlohou tiskové sestavy \"%1\"")
                       .arg(path));
        }
    }
    // Lines are set even on failure; they are then empty, replacing the previous template.
    SetPredloha(lines);
    return Chyba(result);
}

TSestError TSestava::ZapisSoubor(const QString& cesta) {
    // An existing file spelt in another case is the same template: it is saved over.
    const QString path = NajdiSouborPredlohy(cesta);
    if (UlozSeZalohou(path, predloha_))
        return TSestError::seOK;
    // OnError is called directly and only in place of the message, so each failure is reported
    // once.
    if (OnError)
        OnError(*this, TSestError::seSaveTemplate);
    else
        Zprava(TSestDialogy::TDruh::Chyba, QStringLiteral("Chyba"),
               QStringLiteral("Soubor s předlohou se nepodařilo uložit."));
    return TSestError::seSaveTemplate;
}

TSestError TSestava::SaveTemplate() {
    if (OnUlozPredlohu)
        return OnUlozPredlohu(*this) ? TSestError::seOK : Chyba(TSestError::seSaveTemplate);
    // A stored template has no file, so nothing is written.
    if (IsStored)
        return TSestError::seOK;
    return ZapisSoubor(TemplatePath());
}

TSestError TSestava::SaveTemplateAs() {
    if (OnUlozPredlohuJako) {
        QString soubor = TemplatePath();
        if (!OnUlozPredlohuJako(*this, soubor))
            return Chyba(TSestError::seSaveTemplate);
        // The handler may change the suggested path; the result goes through SetReportName, which
        // forces the .pts extension.
        SetReportName(soubor);
        return TSestError::seOK;
    }
    TSestDialogy* d = PlatneDialogy();
    const QString chosen =
        d != nullptr ? d->UlozitJako(QStringLiteral("Výběr souboru"),
                                     QStringLiteral("Předlohy tiskových sestav (*.pts)|*.PTS"),
                                     TemplatePath())
                     : QString();
    // Cancelled, or no dialog provider: the error is returned without OnError.
    if (chosen.isEmpty())
        return TSestError::seSaveTemplate;
    // Compared without regard to case as the original did; the name keeps its spelling, as
    // lower-casing a path would point elsewhere on a case-sensitive file system.
    const QFileInfo info(chosen);
    const QString chosenFolder = QDir::cleanPath(info.absolutePath()) + QLatin1Char('/');
    if (!reportDir_.isEmpty()) {
        QString dir = QDir::cleanPath(QDir(reportDir_).absolutePath()) + QLatin1Char('/');
        dir.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // Example: folder "C:/r/" and choice "C:/r/sub/a.pts" give the name "sub/a.pts"; a choice
        // outside the folder makes the full path the name and clears the folder.
        if (chosenFolder.startsWith(dir, Qt::CaseInsensitive)) {
            const QString full = QDir::cleanPath(info.absoluteFilePath());
            SetReportName(full.mid(dir.size()));
        } else {
            SetReportName(QDir::cleanPath(info.absoluteFilePath()));
            reportDir_.clear();
        }
    } else {
        SetReportDir(chosenFolder);
        SetReportName(info.fileName());
    }
    // The template must land where the user chose, not in the program's folder.
    ReportDirIgnore = false;
    return ZapisSoubor(TemplatePath());
}

QStringList TSestava::PictureList() const {
    // The handler fills an empty list; the base class's list is not consulted.
    if (OnNactiSeznamObrazu) {
        QStringList items;
        OnNactiSeznamObrazu(*this, items);
        return items;
    }
    return TSestavaD::PictureList();
}

bool TSestava::LoadPicture(const QString& name, QImage& picture) const {
    if (OnNactiObraz)
        return OnNactiObraz(*this, name, picture);
    return TSestavaD::LoadPicture(name, picture);
}

void TSestava::PreparePicture(QImage& picture, int width, int height) {
    // Without a handler the picture is left as it is.
    if (OnPreparePicture)
        OnPreparePicture(*this, picture, width, height);
}

TSestDetail::~TSestDetail() = default;

void TSestDetail::ParsePredloha() {
    CtiPredlohu(*this, predloha_);
}

void TSestDetail::SectionHook(const TOddilSestavy& section, bool& print) {
    if (OnTiskOddilu)
        OnTiskOddilu(*this, section.SectionKind, print);
}

void TSestDetail::FunctionsComputedHook() {
    if (OnVypoctiFunkce)
        OnVypoctiFunkce(*this);
}

} // namespace arvelo::report
