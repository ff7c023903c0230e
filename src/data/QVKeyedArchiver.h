// QVKeyedArchiver: keeps a dictionary (records included) in a file that a casual
// look can neither read nor edit: the coder's plain tree as compact JSON,
// enciphered with RC4 under the caller's key, as Base64 in an XML property list whose
// only entry is "kQVKeyedArchiverKey".
#pragma once

namespace engine {
class Dictionary;
class String;
} // namespace engine

namespace quenvale {

class QVKeyedArchiver {
public:
    /// Replaces the file at path whole or not at all; false (and one log line) when an
    /// argument is null, the tree cannot be written as JSON or the file cannot be written,
    /// and then any earlier file is left as it was.
    static bool archiveDictionarytoFile(engine::Dictionary* dictionary, engine::String* key,
                                        engine::String* path);
    /// The stored dictionary with every record as a QVCoder (autoreleased); null when there
    /// is no file or no entry (silently) or it cannot be deciphered (one log line).
    static engine::Dictionary* unarchiveFromFile(engine::String* key, engine::String* path);

    QVKeyedArchiver() = delete;
};

} // namespace quenvale
