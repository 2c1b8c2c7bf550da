// The batch mode's workbook output: the statement prepared as for "Do Excelu"
// goes through the stored (or given) conversion template of job 1.

#include "app/batch.h"
#include "app/main_data.h"
#include "output/export_sestavy.h"

#include <QFileInfo>
#include <cstdio>

namespace arvelo::app::batch {

int VystupXlsx(THlavniData& data, const TDavka& davka, int uloha) {
    output::TExportSestav vystup(data);
    QString sablona = vystup.SouborSablony(uloha);
    if (!davka.sablona.isEmpty()) {
        // A name is looked for in the forms folder as the dialog's choice is;
        // a path names the file itself.
        sablona = davka.sablona.contains(u'/')
                      ? davka.sablona
                      : data.Kontext.AdresarFormularu + davka.sablona + QStringLiteral(".XL");
    }
    if (!QFileInfo(sablona).isFile()) {
        std::fprintf(
            stderr, "%s\n",
            qUtf8Printable(QStringLiteral("Převodní šablona  ") + sablona +
                           QStringLiteral(" neexistuje. Zkontrolujte nastavení exportu.")));
        return kSelhani;
    }
    QString chyba;
    if (!vystup.Zapsat(sablona, davka.vystup.isEmpty() ? QStringLiteral("-") : davka.vystup,
                       &chyba)) {
        std::fprintf(
            stderr, "%s\n",
            qUtf8Printable(QStringLiteral("Při převodu sestavy došlo k následující chybě: \"") +
                           chyba));
        return kChybaVystupu;
    }
    return kUspech;
}

} // namespace arvelo::app::batch
