/*
 * Copies the setup files listed in the program's InsMon.ini from its SetupDat folder into their
 * destination folders, once per shipped installation signature. KopirovatInstalaci first compares
 * the INSTALL/SIGN value of the shipped setup.ini with the one in the user's setup.ini and returns
 * at once when they match. Otherwise every listed file is staged into an uncommitted SafeFile, all
 * of them are committed in listing order, and the shipped signature is written to the user's file
 * last. The result is nullopt for success or skip, or a Czech message naming what failed.
 */
#include "app/install_copy.h"

#include "app/ini_file.h"
#include "app/startup.h"
#include "host/host_paths.h"
#include "io/safe_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <vector>

namespace arvelo::app {

namespace {
const QString kInstall = QStringLiteral("INSTALL");
const QString kSign = QStringLiteral("SIGN");
// Entries are numbered Source1/Dest1 up to Source999/Dest999; the list ends earlier at the first
// empty Source or Dest.
constexpr int kMaxEntries = 999;

// Keeps both paths with the staged file, so a failing commit can name them and the source's
// permissions can be copied afterwards.
struct Staged {
    std::unique_ptr<io::SafeFile> file;
    QString source;
    QString target;
};

QString copyError(const QString& source, const QString& target) {
    return QStringLiteral("Při kopírování souboru %1 do %2 došlo k chybě.").arg(source, target);
}

// Copies source into a safe-write file of the target, not yet committed.
std::unique_ptr<io::SafeFile> stage(const QString& source, const QString& target) {
    // Returns null when the source cannot be opened, the target cannot be opened for safe writing,
    // or a chunk cannot be fully written; the half-written SafeFile is then dropped uncommitted.
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        return nullptr;
    }
    QFile existing(target);
    if (existing.exists()) {
        // A read-only destination file loses its read-only attribute first.
        existing.setPermissions(existing.permissions() | QFileDevice::WriteOwner);
    }
    auto out = std::make_unique<io::SafeFile>(target);
    if (!out->open()) {
        return nullptr;
    }
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        // Reads 65536-byte chunks; an empty chunk before atEnd counts as a read error.
        if (chunk.isEmpty() || out->device()->write(chunk) != chunk.size()) {
            return nullptr;
        }
    }
    return out;
}
} // namespace

std::optional<QString> KopirovatInstalaci(const QString& programFolder, const QString& userFolder,
                                          const QString& dataRoot, TNoveSlozky* created) {
    const QString program = host::paths::folder(programFolder);
    const QString setupDat = program + QStringLiteral("SetupDat/");
    const QString userMarkFile = host::paths::folder(userFolder) + QStringLiteral("setup.ini");
    // A shipped file without the key reads as empty, so a user file that also lacks it compares
    // equal and nothing is copied.
    const QString shipped =
        TIniFile(setupDat + QStringLiteral("setup.ini")).ReadString(kInstall, kSign, QString());
    {
        // The block ends this reader before the same file is opened for writing at the end.
        TIniFile user(userMarkFile);
        if (user.ReadString(kInstall, kSign, QString()) == shipped) {
            return std::nullopt;
        }
    }

    TNoveSlozky folders;
    std::vector<Staged> staged;
    TIniFile list(program + QStringLiteral("InsMon.ini"));
    for (int n = 1; n <= kMaxEntries; ++n) {
        const QString source =
            list.ReadString(QStringLiteral("COPY"), QStringLiteral("Source%1").arg(n), QString());
        if (source.isEmpty()) {
            break;
        }
        const QString sourceFolder = host::paths::folder(setupDat + source);
        const QString destValue =
            list.ReadString(QStringLiteral("COPY"), QStringLiteral("Dest%1").arg(n), QString());
        if (destValue.isEmpty()) {
            break;
        }
        QString dest = destValue;
        // Matched without regard to case: with dataRoot "/data", "%moneydata%/Sablony" becomes
        // "/data/Sablony" before it is normalized, cleaned and given folder form.
        dest.replace(QStringLiteral("%MONEYDATA%"), dataRoot, Qt::CaseInsensitive);
        dest = host::paths::folder(QDir::cleanPath(host::paths::normalize(dest)));
        // Returning here leaves every file staged so far uncommitted.
        if (!folders.vytvorit(dest)) {
            return QStringLiteral("Nelze vytvořit adresář ") + dest;
        }
        dest = host::paths::resolve(dest);
        const QDir sourceDir(host::paths::resolve(sourceFolder));
        // A missing source folder adds no files rather than an error.
        const auto files = sourceDir.exists()
                               ? sourceDir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System,
                                                         QDir::Name | QDir::IgnoreCase)
                               : QFileInfoList();
        for (const QFileInfo& file : files) {
            const QString target = dest + file.fileName();
            auto out = stage(file.absoluteFilePath(), target);
            if (!out) {
                return copyError(file.absoluteFilePath(), target);
            }
            staged.push_back({std::move(out), file.absoluteFilePath(), target});
        }
    }

    // Uncommitted files are discarded with `staged`, leaving the old ones.
    for (Staged& s : staged) {
        // A failing commit stops here; files committed before it stay in place.
        if (!s.file->commit()) {
            return copyError(s.source, s.target);
        }
        // The target gets the source's permissions plus owner-write, so a later install can
        // overwrite it.
        QFile(s.target).setPermissions(QFile(s.source).permissions() | QFileDevice::WriteOwner);
    }

    // The signature is written only after every copy is committed, so any failure keeps the old
    // signature and the copy runs again on the next start.
    if (!folders.vytvorit(userFolder)) {
        return QStringLiteral("Nelze vytvořit adresář ") + host::paths::folder(userFolder);
    }
    TIniFile user(userMarkFile);
    if (!user.WriteString(kInstall, kSign, shipped)) {
        return QStringLiteral("Nelze zapsat soubor ") + userMarkFile;
    }
    // New folders are handed to the caller's list when one is given, otherwise confirmed here.
    if (created) {
        created->prevzit(folders);
    } else {
        folders.potvrdit();
    }
    return std::nullopt;
}

} // namespace arvelo::app
