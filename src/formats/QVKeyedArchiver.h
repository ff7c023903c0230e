// QVKeyedArchiver: keeps a dictionary (records included) in a file that a casual
// look can neither read nor edit: the coder's plain tree as compact JSON,
// enciphered with RC4 under the caller's key, as Base64 in an XML property list whose
// only entry is "kQVKeyedArchiverKey".
//
// The save files are written in the background: the main thread only encodes the tree as
// JSON; the cipher, the property list and the durable replacement of the file run on the
// engine's writer thread, which keeps the file replaced as "NAME.bak". Reading them back
// falls back on that copy when the file itself is missing, damaged or incomplete.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/BackgroundFileWriter.h"

namespace engine {
class Dictionary;
class String;
} // namespace engine

namespace quenvale {

class QVKeyedArchiver {
public:
    /// The JSON text of an archive in pieces, joined on the writer's thread; a piece may be
    /// kept by the caller and handed over again while it does not change.
    using JsonPieces = std::vector<std::shared_ptr<const std::string>>;
    /// Where unarchiveFromFileOrBackup found its dictionary.
    enum class Source { File, Backup, None };

    /// Replaces the file at path whole or not at all; false (and one log line) when an
    /// argument is null, the tree cannot be written as JSON or the file cannot be written,
    /// and then any earlier file is left as it was.
    static bool archiveDictionarytoFile(engine::Dictionary* dictionary, engine::String* key,
                                        engine::String* path);
    /// The stored dictionary with every record as a QVCoder (autoreleased); null when there
    /// is no file or no entry (silently) or it cannot be deciphered (one log line).
    static engine::Dictionary* unarchiveFromFile(engine::String* key, engine::String* path);

    /// The compact JSON text of dictionary as an archive holds it; false (one log line, as
    /// archiveDictionarytoFile) when it cannot be written.
    static bool jsonOfDictionary(engine::Dictionary* dictionary, std::string& json);
    /// Queues the file at path (absolute) to be replaced by the archive of json on the
    /// writer's thread, keeping the replaced file as backupPath(path). completion runs on
    /// the main thread (BackgroundFileWriter). A ticket of number 0 when key is empty.
    static engine::BackgroundFileWriter::Ticket archiveJsonInBackground(
        JsonPieces json, const std::string& key, const std::string& path,
        engine::BackgroundFileWriter::Completion completion = nullptr);
    /// jsonOfDictionary then archiveJsonInBackground; a ticket of number 0 when the tree
    /// cannot be written.
    static engine::BackgroundFileWriter::Ticket archiveDictionaryInBackground(
        engine::Dictionary* dictionary, const std::string& key, const std::string& path);

    /// The dictionary of the file at path when it reads and complete() accepts it, else
    /// that of its backup on the same terms, else null. A file that exists but is not
    /// accepted is moved aside to path + ".unreadable" (one log line), so that the next
    /// save does not make it the backup.
    static engine::Dictionary* unarchiveFromFileOrBackup(const std::string& key, const std::string& path,
        const std::function<bool(engine::Dictionary*)>& complete, Source* source = nullptr);
    /// The copy of the previous file that the background writes keep.
    static std::string backupPath(const std::string& path) { return path + ".bak"; }

    QVKeyedArchiver() = delete;
};

} // namespace quenvale
