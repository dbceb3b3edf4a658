#pragma once
// Every file the program writes replaces its target in one step, so that a
// crash or a full disk leaves the old file or the new one, never a torn one.
// The core declares the writer; platform/ implements it (a unique temporary
// beside the target opened with O_EXCL | O_NOFOLLOW, fsync, rename).

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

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

// A lock held on a file from the read of it to the write that replaces it.
class HeldLock {
public:
    virtual ~HeldLock() = default;
};

// How long a change waits for another process that changes the same file.
constexpr std::chrono::milliseconds ChangeLockTimeout{5000};

class AtomicWriter {
public:
    virtual ~AtomicWriter() = default;
    // Serialises the read, change and write of one file with every other
    // process that does the same; nullptr with the reason when the lock is not
    // had within timeout. A writer of a single process locks nothing.
    virtual std::unique_ptr<HeldLock> lockForChange(const std::filesystem::path& file,
                                                    std::chrono::milliseconds timeout, std::string& reason) {
        (void)file, (void)timeout, (void)reason;
        return std::make_unique<HeldLock>();
    }
    // Whether target could be written, asked before the work that makes its
    // contents: what stands there must be a regular file (or a link to one),
    // and its folder must exist and take files. false with the reason.
    virtual bool canReplace(const std::filesystem::path& target, std::string& reason) {
        std::error_code ec;
        const auto st = std::filesystem::status(target, ec);
        if (st.type() != std::filesystem::file_type::not_found && !ec && st.type() != std::filesystem::file_type::regular) {
            reason = st.type() == std::filesystem::file_type::directory ? "Is a directory" : "not a regular file";
            return false;
        }
        const auto folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
        if (!std::filesystem::is_directory(folder, ec)) {
            reason = std::make_error_code(std::errc::no_such_file_or_directory).message();
            return false;
        }
        return true;
    }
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
