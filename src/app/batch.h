#pragma once

#include "app/batch_comparison.h"
#include "app/batch_movements.h"
#include "app/batch_print.h"
#include "app/batch_table.h"
#include "compute/run_settings.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace arvelo::app {

class SystemFormats;
class THlavniData;

// The batch mode: the host's parameter string and the wizard's choices on the
// command line; the same start-up checks and the same computation as the
// wizard, without any window; the statement as text, CSV or JSON.
namespace batch {

// Exit statuses.
inline constexpr int kUspech = 0;
inline constexpr int kSelhani = 1;      // start-up or the run failed
inline constexpr int kChybnaVolba = 2;  // the command line is wrong
inline constexpr int kChybaVystupu = 3; // the output could not be written

// Tisk: through the report engine (TDavka::tisk).
enum class Format { Text, Csv, Json, Xlsx, Tisk };

struct TDavka {
    QStringList hostArgumenty; // everything that is not an option
    compute::TNastaveniBehu nastaveni;
    QString od;
    QString do_;
    Format format = Format::Text;
    QString vystup;  // empty: standard output
    QString sablona; // xlsx: the conversion template; print formats: the print template
    TTiskDavky tisk; // format Tisk or a printer
    // "--pohyby": the movements of one line instead of the statement.
    std::optional<TPohybyDavky> pohyby;
    // "--tabulka": the group table instead of the statement.
    std::optional<TTabulkaDavky> tabulka;
    // "--porovnani": one line across the groups instead of the statement.
    std::optional<TPorovnaniDavky> porovnani;
};

// The comparison's outputs (batch_comparison.cpp); returns the exit status.
int VystupPorovnani(THlavniData& data, const compute::TNastaveniBehu& nastaveni,
                    const TDavka& davka);

// Reads the arguments after "--batch". Nothing (with the reason in *chyba)
// when an option is unknown or lacks its value.
std::optional<TDavka> NacistVolby(const QStringList& argumenty, QString* chyba);

// The group kind from its number 0-8 or its item text without diacritics
// ("zakazky", ..., "firmy-cislo"); -1 when neither.
int DruhZTextu(const QString& text);

// A date as YYYY-MM-DD or in the locale's short format; invalid otherwise.
QDate CistDatum(const QString& text, const SystemFormats& formaty);

// The text of "arvelo --help" (it starts with the usage lines, Pouziti()).
QString Napoveda();

// The computed statement (or the data of another print job) through its
// conversion template into a workbook (batch_export.cpp); returns the exit status.
int VystupXlsx(THlavniData& data, const TDavka& davka, int uloha = 1);

// Runs the batch mode with the arguments after "--batch"; returns the exit status.
int Spustit(const QStringList& argumenty, const QString& adresarProgramu);

} // namespace batch
} // namespace arvelo::app
