#pragma once
// Every file the program writes replaces its target in one step, so that a
// crash or a full disk leaves the old file or the new one, never a torn one.
// The core declares the writer; platform/ implements it (a unique temporary
// beside the target opened with O_EXCL | O_NOFOLLOW, fsync, rename).

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace qv {

// A temporary file beside its target, for writers that need a path of their
// own (picture and workbook libraries). Destroying it without a commit removes
// the temporary.
class StagedFile {
public:
    virtual ~StagedFile() = default;
    virtual const std::filesystem::path& tempPath() const = 0;
    // Syncs the temporary and renames it over the target; on failure the
    // temporary is removed and reason says why.
    virtual bool commit(std::string& reason) = 0;
};

// What became of a file that was to be put where nothing stood.
enum class PlaceResult {
    Placed,  // the new file is there
    Kept,    // something (a file, a folder, a link, even a dangling one) was there and stays
    Failed,  // nothing was put in place; reason says why
};

class AtomicWriter {
public:
    virtual ~AtomicWriter() = default;
    // Replaces target with data; false with the system's reason, and nothing left behind.
    virtual bool writeFile(const std::filesystem::path& target, std::string_view data, std::string& reason) = 0;
    // A temporary for target, or nullptr with the reason.
    virtual std::unique_ptr<StagedFile> stage(const std::filesystem::path& target, std::string& reason) = 0;
    // Puts data at target only when nothing stands there, without ever
    // replacing what another process or the user put there meanwhile. This
    // fallback looks first and then writes, which leaves a short window; the
    // system writer closes it.
    virtual PlaceResult placeNewFile(const std::filesystem::path& target, std::string_view data, std::string& reason) {
        std::error_code ec;
        auto type = std::filesystem::symlink_status(target, ec).type();
        if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none)
            return PlaceResult::Kept;
        return writeFile(target, data, reason) ? PlaceResult::Placed : PlaceResult::Failed;
    }
};

}  // namespace qv
