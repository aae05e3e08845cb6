// The words a person reads for a compiler record: what went wrong and, where
// the record names it, the name concerned.
#include "gs.h"

// Turns a compiler record into a message: each known code has a fixed phrase, and codes that name
// something quote the record's text, so ERR_UNKNOWN_NAME with text foo gives "unknown name 'foo'".
std::string gsErrorText(const gsError& error) {
  // A null text becomes empty, so each case below tests empty() rather than null.
  const std::string text = error.text ? error.text : "";
  const std::string quoted = "'" + text + "'";
  switch (error.code) {
    case ERR_PARSE:
      return text.empty() ? "syntax error" : text;
    case ERR_NODE:
      return "a construct that cannot stand here";
    case ERR_OUTSIDE_LOOP:
      return "break or continue outside a loop";
    case ERR_REDEFINITION:
      return text.empty() ? "a name defined twice" : quoted + " is defined twice";
    case ERR_UNDEFINED_LABEL:
      return text.empty() ? "a label that is not defined" : "label " + quoted + " is not defined";
    case ERR_DUPLICATE_LABEL:
      return text.empty() ? "a label defined twice" : "label " + quoted + " is defined twice";
    case ERR_UNKNOWN_NAME:
      return text.empty() ? "an unknown name" : "unknown name " + quoted;
    case ERR_NAME_TOO_LONG:
      return "a name of 256 characters or more";
    case ERR_LIMIT:
      return text.empty() ? "too large" : text;
    // Unlisted codes still get a message: code 42 with text x gives "error 42: x", and without
    // text just "error 42".
    default:
      return "error " + std::to_string(error.code) + (text.empty() ? "" : ": " + text);
  }
}
