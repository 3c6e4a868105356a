#pragma once
// ReadContext: the state of reading one scene or template file. It names the file in every
// problem line ("scenes/Scene01.scene.json: /objects/3/fields/x: expected integer, got \"ten\""),
// collects the references that can only be resolved once the whole file is built, and leads
// to the template cache for {"template": NAME} values. Reading goes on after a problem so the
// checker can list them all; the loader then rejects the file with its first problem.
// Made on the stack by the loader, the template cache and the checker; one per file.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/json_value.h"

namespace eng {

class TemplateCache;
struct RefTarget;

// A {"ref": ...} value waiting for the file's objects to exist. `slot` is the Ref inside a
// component or record that the loader built; it stays put until the file is resolved.
struct PendingRef {
  std::string path;       // "/Root/Child"
  std::string component;  // the "component" type name, or empty
  std::string where;      // JSON path of the value, for the problem line
  const RefTarget* target = nullptr;
  void* slot = nullptr;
};

class ReadContext {
 public:
  // `file` as problem lines show it, relative to the content folder ("templates/Enemy.json").
  // Problems are appended to `problems`, which several files may share (the checker).
  ReadContext(std::string file, std::vector<std::string>& problems, TemplateCache* templates)
      : file_(std::move(file)), problems_(problems), templates_(templates) {}
  ReadContext(const ReadContext&) = delete;
  ReadContext& operator=(const ReadContext&) = delete;

  const std::string& file() const { return file_; }
  TemplateCache* templates() const { return templates_; }
  // Where this file's problem lines go (shared with the files it uses).
  std::vector<std::string>& problems() const { return problems_; }

  // Reports "file: <where's JSON path>: reason" and marks the file as failed. Returns false so
  // readers can write `return ctx.fail(in, "...")`.
  bool fail(const JsonIn& where, std::string_view reason);
  bool failAt(std::string_view jsonPath, std::string_view reason);
  // A problem of the file as a whole (not JSON at all): "file: reason".
  bool failFile(std::string_view reason);
  // The file cannot load because something it uses failed (a broken template) whose first
  // problem, `line`, was already reported in that file's own terms: no new line here.
  void failBecause(const std::string& line);
  bool failed() const { return failed_; }

  // An asset the file names that cannot be found. In a game run that is not a problem of the
  // file: the asset shows its stand-in and its library logs one line, so a screen with one lost
  // picture still works. While the content checker runs (CheckingAssets) it is one, so
  // `--check` names the file, the JSON path and the missing asset. Returns false when it
  // failed the file, so readers can `return ctx.missingAsset(...)`.
  bool missingAsset(const JsonIn& where, std::string_view reason);
  static bool assetsMustExist() { return assetsMustExist_; }
  class CheckingAssets {
   public:
    CheckingAssets() : previous_(assetsMustExist_) { assetsMustExist_ = true; }
    ~CheckingAssets() { assetsMustExist_ = previous_; }
    CheckingAssets(const CheckingAssets&) = delete;
    CheckingAssets& operator=(const CheckingAssets&) = delete;

   private:
    bool previous_;
  };
  // The first problem of this file (or of what it used), for the loader's one error line.
  const std::string& firstError() const { return firstError_; }

  void deferRef(PendingRef ref) { refs_.push_back(std::move(ref)); }
  std::vector<PendingRef>& pendingRefs() { return refs_; }

  // Nesting guard for recursive readers (records in records; objects check their own depth
  // against the same limit): content that nests deeper than any real scene is refused instead
  // of exhausting the stack.
  static constexpr int kMaxDepth = 64;
  bool enter(const JsonIn& where);
  void leave() { --depth_; }

 private:
  std::string file_;
  std::vector<std::string>& problems_;
  TemplateCache* templates_;
  std::vector<PendingRef> refs_;
  std::string firstError_;
  bool failed_ = false;
  int depth_ = 0;
  static inline bool assetsMustExist_ = false;  // main thread only, like all reading
};

// Scoped ReadContext::enter/leave.
class ReadDepth {
 public:
  ReadDepth(ReadContext& ctx, const JsonIn& where) : ctx_(ctx), ok_(ctx.enter(where)) {}
  ~ReadDepth() {
    if (ok_) ctx_.leave();
  }
  ReadDepth(const ReadDepth&) = delete;
  ReadDepth& operator=(const ReadDepth&) = delete;
  explicit operator bool() const { return ok_; }

 private:
  ReadContext& ctx_;
  bool ok_;
};

}  // namespace eng
