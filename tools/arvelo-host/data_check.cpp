/*
 * Predicts, file by file, what the program will do with the host files of a data root by reading
 * them the same way. checkDataRoot walks the root, each AGENDA.* folder and each ROK.* folder
 * inside it. For each level, checkLevel first checks that level's settings and then passes every
 * schema table of the level to checkTable, which opens the table, sets each catalogue index and
 * reads each catalogue field of every record. A verdict starts as Fine and may become Missing,
 * Refused or Converted; its notes list the reader's conversions first and then the checker's own
 * remarks.
 */
#include "arvelo-host/data_check.h"

#include "host/host_paths.h"
#include "host/host_schema.h"
#include "host/host_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

namespace arvelo::hosttool {

namespace {

using host::FieldType;
using host::FolderLevel;
using host::TableDef;

FileVerdict checkTable(const QString& folder, const QString& shown, const TableDef& def) {
    FileVerdict v;
    // The verdict shows the path relative to the data root, while the existence test uses the real
    // folder.
    v.file = shown + def.name + QStringLiteral(".DAT");
    if (!host::paths::exists(folder + def.name + QStringLiteral(".DAT"))) {
        v.kind = FileVerdict::Kind::Missing;
        return v;
    }
    // Marks the table as refused and records why, but does not return, so later steps can still
    // add reasons of their own.
    auto refuse = [&v](const QString& why) {
        v.kind = FileVerdict::Kind::Refused;
        v.notes << why;
    };
    const std::unique_ptr<host::TBFTable> table = host::TBFTable::create();
    const host::OpenTable closer(*table);
    if (table->Open(folder + def.name) != host::result::Ok) {
        refuse(table->LastError());
        return v;
    }
    // A column that the file has and the catalogue lacks is only noted; it does not change the
    // kind.
    for (const host::FieldDef& f : table->Fields()) {
        if (!def.field(f.name)) {
            v.notes << QStringLiteral("sloupec %1 program nečte").arg(f.name);
        }
    }
    // This vector runs parallel to def.fields. A field the file lacks stays at -1 and is skipped
    // during reading, because the table has already been refused for it.
    std::vector<int> fields;
    for (const host::FieldDef& f : def.fields) {
        const int index = table->FieldIndex(f.name);
        if (index < 0) {
            refuse(QStringLiteral("chybí pole %1").arg(f.name));
        }
        fields.push_back(index);
    }
    try {
        for (const host::IndexDef& idx : def.indexes) {
            if (table->SetIndex(idx.name) != host::result::Ok) {
                refuse(table->LastError());
            }
        }
        // Every value as the program reads it: a value it cannot read stops the table.
        std::vector<long long> longTexts(def.fields.size(), 0);
        // Reading every record is what makes the reader throw or collect conversion notes, so the
        // loop runs in full even though it only counts long texts.
        for (int rc = table->First(); rc == host::result::Ok; rc = table->Next()) {
            for (std::size_t i = 0; i < fields.size(); ++i) {
                if (fields[i] < 0) {
                    continue;
                }
                const host::Variant value = table->Value(fields[i]);
                const host::FieldDef& f = def.fields[i];
                // A text longer than its declared size is counted, not refused, and size 0 turns
                // the check off. Example: two values of 40 characters in a field of size 30 give
                // the note "2 textů delších než 30 znaků".
                if (f.type == FieldType::Text && f.size > 0 && value.toString().size() > f.size) {
                    ++longTexts[i];
                }
            }
        }
        for (std::size_t i = 0; i < longTexts.size(); ++i) {
            if (longTexts[i] > 0) {
                v.notes << QStringLiteral("pole %1: %2 textů delších než %3 znaků, čtou se celé")
                               .arg(def.fields[i].name)
                               .arg(longTexts[i])
                               .arg(def.fields[i].size);
            }
        }
    } catch (const host::HostError& e) {
        refuse(QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        refuse(QString::fromUtf8(e.what()));
    }
    // The conversion notes are fetched after the read because reading produces them. A refused
    // table stays Refused even when it also has conversions.
    const QStringList conversions = table->ReadingNotes();
    if (v.kind != FileVerdict::Kind::Refused && !conversions.isEmpty()) {
        v.kind = FileVerdict::Kind::Converted;
    }
    v.notes = conversions + v.notes;
    return v;
}

// The settings of an agenda or a year: the ini file or its table form.
void checkSettings(const QString& folder, const QString& shown, const QString& name,
                   std::vector<FileVerdict>* out) {
    // The INI form is checked first; the DAT form matters here only when the INI file is absent.
    const QString ini = name + QStringLiteral(".INI");
    if (host::paths::exists(folder + ini)) {
        FileVerdict v;
        v.file = shown + ini;
        QFile file(host::paths::resolve(folder + ini));
        // An existing INI file is Fine unless it cannot be opened for reading; its content is not
        // parsed.
        if (!file.open(QIODevice::ReadOnly)) {
            v.kind = FileVerdict::Kind::Refused;
            v.notes << QStringLiteral("soubor nelze číst");
        }
        out->push_back(v);
    } else if (!host::paths::exists(folder + name + QStringLiteral(".DAT"))) {
        // When only the DAT form exists, no verdict is added here, because checkLevel's table pass
        // reports on it.
        FileVerdict v;
        v.file = shown + ini;
        v.kind = FileVerdict::Kind::Missing;
        v.notes << QStringLiteral("ani %1.DAT: program použije výchozí nastavení").arg(name);
        out->push_back(v);
    }
}

void checkLevel(const QString& folder, const QString& shown, FolderLevel level,
                std::vector<FileVerdict>* out) {
    // The data root itself has no settings; agenda and year folders use AGENDA and ROK
    // respectively.
    if (level == FolderLevel::Agenda) {
        checkSettings(folder, shown, QStringLiteral("AGENDA"), out);
    } else if (level == FolderLevel::Year) {
        checkSettings(folder, shown, QStringLiteral("ROK"), out);
    }
    for (const TableDef& def : host::schema::tables()) {
        if (def.level != level) {
            continue;
        }
        FileVerdict v = checkTable(folder, shown, def);
        // The table form of the settings is only the other place of the ini file.
        const bool settings = def.name == u"AGENDA" || def.name == u"ROK";
        // Skipping here keeps the settings from being reported twice, once as a present INI file
        // and again as a missing table.
        if (v.kind == FileVerdict::Kind::Missing && settings &&
            host::paths::exists(folder + def.name + QStringLiteral(".INI"))) {
            continue;
        }
        out->push_back(v);
    }
}

} // namespace

QString verdictText(FileVerdict::Kind kind) {
    switch (kind) {
    case FileVerdict::Kind::Fine:
        return QStringLiteral("v pořádku");
    case FileVerdict::Kind::Converted:
        return QStringLiteral("čte se s převodem");
    case FileVerdict::Kind::Refused:
        return QStringLiteral("odmítnuta");
    case FileVerdict::Kind::Missing:
        return QStringLiteral("chybí");
    }
    // Reached only for a value outside the enumerators, which yields empty text.
    return QString();
}

bool checkDataRoot(const QString& root, std::vector<FileVerdict>* verdicts, QString* error) {
    // The root is resolved before the directory test, and the shown paths are relative to this
    // base.
    const QString base = host::paths::folder(host::paths::resolve(root));
    if (!QFileInfo(base).isDir()) {
        *error = QStringLiteral("Adresář %1 neexistuje").arg(root);
        return false;
    }
    // The root-level tables are checked before the agendas are listed, so verdicts already holds
    // their entries when the call then fails for lack of an agenda.
    checkLevel(base, QString(), FolderLevel::DataRoot, verdicts);
    const QStringList agendas = host::paths::list(base, QStringLiteral("AGENDA.*"), true);
    if (agendas.isEmpty()) {
        *error = QStringLiteral("V adresáři %1 není žádná agenda (AGENDA.nnn)").arg(root);
        return false;
    }
    for (const QString& agenda : agendas) {
        const QString agendaFolder = base + agenda + u'/';
        checkLevel(agendaFolder, agenda + u'/', FolderLevel::Agenda, verdicts);
        // Year folders are searched only inside agenda folders, and their shown paths look like
        // "AGENDA.001/ROK.001/".
        for (const QString& year : host::paths::list(agendaFolder, QStringLiteral("ROK.*"), true)) {
            checkLevel(agendaFolder + year + u'/', agenda + u'/' + year + u'/', FolderLevel::Year,
                       verdicts);
        }
    }
    return true;
}

} // namespace arvelo::hosttool
