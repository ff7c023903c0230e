// Free string functions on standard strings: URL escaping, replacing, splitting.
#pragma once

#include <string>
#include <vector>

/// Escapes bytes with the high bit set ("%E4") and spaces ("%20"); everything else,
/// reserved characters included, stays as it is.
std::string UrlEncode(const std::string& text);
/// "+" becomes a space and "%XX" its byte, except escapes of letters, digits and the
/// characters @ ! $ & ' ( ) * + , - . / : ; = ? _ which stay encoded.
std::string UrlDecode(const std::string& text);

/// Replaces until no `from` is left, searching replaced text again; returns text.
std::string& replace_all(std::string& text, const std::string& from, const std::string& to);
/// Replaces every `from` once, never inside its own output; returns text.
std::string& replace_all_distinct(std::string& text, const std::string& from, const std::string& to);

/// The pieces between separators, an empty piece replaced by filler ("a//b" gives three).
std::vector<std::string> split(const std::string& text, const std::string& separator,
                               const std::string& filler);
/// The pieces between any of the delimiter characters; empty pieces are dropped when
/// skipEmpty, else replaced by filler.
std::vector<std::string> tokenize(const std::string& text, const std::string& delimiters,
                                  bool skipEmpty, const std::string& filler);
