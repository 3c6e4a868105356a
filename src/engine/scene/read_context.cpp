/*
 * Formats each problem as one line, appends it to the list the caller owns and keeps the first as
 * the file's own error. A report sets the failed flag without stopping the read, so later problems
 * still reach the list.
 */
#include "engine/scene/read_context.h"

namespace eng {

namespace {

std::string problemLine(const std::string& file, std::string_view jsonPath, std::string_view reason) {
  std::string line = file;
  line += ": ";
  // A null view means the file as a whole; an empty but non-null one is the document root, shown
  // as "/".
  if (jsonPath.data()) {
    line += jsonPath.empty() ? std::string_view("/") : jsonPath;
    line += ": ";
  }
  line += reason;
  return line;
}

}  // namespace

bool ReadContext::failFile(std::string_view reason) {
  std::string line = problemLine(file_, std::string_view(), reason);
  if (!failed_) firstError_ = line;
  failed_ = true;
  problems_.push_back(std::move(line));
  return false;
}

bool ReadContext::failAt(std::string_view jsonPath, std::string_view reason) {
  if (!jsonPath.data()) jsonPath = "";
  std::string line = problemLine(file_, jsonPath, reason);
  if (!failed_) firstError_ = line;
  failed_ = true;
  problems_.push_back(std::move(line));
  return false;
}

bool ReadContext::fail(const JsonIn& where, std::string_view reason) { return failAt(where.path(), reason); }

bool ReadContext::missingAsset(const JsonIn& where, std::string_view reason) {
  return assetsMustExist_ ? fail(where, reason) : true;
}

void ReadContext::failBecause(const std::string& line) {
  if (!failed_) firstError_ = line;
  failed_ = true;
}

bool ReadContext::enter(const JsonIn& where) {
  // A refused enter leaves depth_ unchanged, so leave() may follow only a true result.
  if (depth_ >= kMaxDepth) {
    fail(where, "nested deeper than " + std::to_string(kMaxDepth) + " levels");
    return false;
  }
  ++depth_;
  return true;
}

}  // namespace eng
