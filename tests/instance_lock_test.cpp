// The single-instance guard: one lock per data folder, the player's own,
// met by every copy whatever its environment, and never one that another
// user can hold, turn off or point somewhere.
//
// Another user is a second user id where the tests run as root (the other
// copy runs as that user); otherwise the files are the test's own and the
// guard is told the player is someone else.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/common/common_internal.h"
#include "support/workdir.h"

namespace {

namespace fs = std::filesystem;
using plat::InstanceLock;

constexpr const char* kName = "ゾルミナ";
constexpr const char* kLockFile = "ゾルミナ.lock";

bool AsRoot() { return geteuid() == 0; }

// User ids of this test process's own, so that test runs side by side never
// share the private folders under /tmp.
unsigned PlayerUid() { return AsRoot() ? 61000u + static_cast<unsigned>(getpid()) % 4000u : geteuid(); }
unsigned OtherUid() { return PlayerUid() + 4000u; }

// The environment a copy of the game starts with.
struct Environment {
    std::optional<std::string> runtimeDir;  // XDG_RUNTIME_DIR; unset when empty
};

void Apply(const Environment& env) {
    if (env.runtimeDir) {
        setenv("XDG_RUNTIME_DIR", env.runtimeDir->c_str(), 1);
    } else {
        unsetenv("XDG_RUNTIME_DIR");
    }
}

int Code(InstanceLock result) { return static_cast<int>(result); }

// Another copy of the game, in a process of its own, as the player (a user
// of its own where the tests run as root): takes the guard in the working
// directory, tells the result through a pipe and holds it until ended.
class OtherCopy {
public:
    explicit OtherCopy(const Environment& env, unsigned uid = PlayerUid()) {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            if (AsRoot() && (setgid(uid) != 0 || setuid(uid) != 0)) _exit(90);
            Apply(env);
            const char result = static_cast<char>(Code(plat::common::LockInstanceAs(kName, ".", uid)));
            if (write(ready[1], &result, 1) != 1) _exit(91);
            pause();
            _exit(0);
        }
        close(ready[1]);
        char result = -1;
        if (pid_ > 0 && read(ready[0], &result, 1) == 1) result_ = static_cast<InstanceLock>(result);
        close(ready[0]);
    }
    ~OtherCopy() { End(); }
    void End() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    std::optional<InstanceLock> Result() const { return result_; }

private:
    pid_t pid_ = -1;
    std::optional<InstanceLock> result_;
};

// One more copy that only tries: its result (nullopt when it could not run).
std::optional<InstanceLock> TryCopy(const Environment& env, unsigned uid = PlayerUid()) {
    pid_t pid = fork();
    if (pid == 0) {
        if (AsRoot() && (setgid(uid) != 0 || setuid(uid) != 0)) _exit(90);
        Apply(env);
        _exit(Code(plat::common::LockInstanceAs(kName, ".", uid)));
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) > 2) return std::nullopt;
    return static_cast<InstanceLock>(WEXITSTATUS(status));
}

class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        work_.emplace("zor-lock");
        runtime_ = work_->Path().string() + "-runtime";  // ScopedWorkDir's, made private below
        if (AsRoot()) {
            // The players of these tests are users of their own: they must
            // reach the folder and own their runtime folder.
            fs::permissions(work_->Path(), fs::perms::all);
            if (chown(runtime_.c_str(), PlayerUid(), PlayerUid()) != 0) ADD_FAILURE() << "chown " << runtime_;
        }
        fs::permissions(runtime_, fs::perms::owner_all);
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        if (old != nullptr) oldRuntime_ = old;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(PrivateTmp(PlayerUid()), ignored);
        if (oldRuntime_) setenv("XDG_RUNTIME_DIR", oldRuntime_->c_str(), 1);
        work_.reset();
    }
    static std::string PrivateTmp(unsigned uid) { return "/tmp/zorumina-" + std::to_string(uid); }
    // The name of the lock of this data folder outside it.
    static std::string FolderLockName() {
        struct stat st {};
        stat(".", &st);
        char id[64];
        std::snprintf(id, sizeof id, "-%" PRIxMAX "-%" PRIxMAX ".lock", static_cast<uintmax_t>(st.st_dev),
                      static_cast<uintmax_t>(st.st_ino));
        return std::string(kName) + id;
    }
    // The folder as the player may enter it but not add to it.
    void CloseFolder() {
        fs::permissions(work_->Path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    }
    Environment WithRuntime() const { return Environment{runtime_}; }
    static Environment WithoutRuntime() { return Environment{}; }

    std::optional<ScopedWorkDir> work_;
    std::string runtime_;
    std::optional<std::string> oldRuntime_;
};

TEST_F(InstanceLockTest, TwoCopiesOnOneFolderMeetWhateverTheirEnvironment) {
    struct Case {
        const char* what;
        Environment first, second;
    };
    const Case cases[] = {
        {"both with a runtime folder", WithRuntime(), WithRuntime()},
        {"the first with one, the second without", WithRuntime(), WithoutRuntime()},
        {"the first without, the second with", WithoutRuntime(), WithRuntime()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OtherCopy first(c.first);
        ASSERT_EQ(first.Result(), InstanceLock::Taken);
        EXPECT_EQ(TryCopy(c.second), InstanceLock::HeldByAnotherCopy);
        first.End();
        EXPECT_EQ(TryCopy(c.second), InstanceLock::Taken) << "the lock goes with the copy that held it";
    }
    // The lock is the data folder's own file, and only the player can open it.
    struct stat st {};
    ASSERT_EQ(lstat(kLockFile, &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_uid, PlayerUid());
    EXPECT_TRUE(fs::is_empty(runtime_)) << "nothing goes elsewhere while the folder takes files";
}

TEST_F(InstanceLockTest, ALockFileSomeoneElsePutThereIsNeverUsed) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
        InstanceLock expected;
        const char* told;  // on standard error
    };
    const Case cases[] = {
        {"a link to the player's future Shot.dat", [] { fs::create_symlink("Shot.dat", kLockFile); },
         InstanceLock::Unusable, "symbolic link"},
        {"a link into another folder", [] { fs::create_symlink("/tmp", kLockFile); }, InstanceLock::Unusable,
         "symbolic link"},
        {"a folder", [] { fs::create_directory(kLockFile); }, InstanceLock::Unusable, "not a plain file"},
        {"a FIFO", [] { mkfifo(kLockFile, 0666); }, InstanceLock::Unusable, "not a plain file"},
        {"another user's file", [] {
             close(open(kLockFile, O_RDWR | O_CREAT, 0644));
             if (AsRoot() && chown(kLockFile, OtherUid(), OtherUid()) != 0) ADD_FAILURE() << "chown";
         },
         InstanceLock::Unusable, "belongs to another user"},
        {"the player's own, readable by everyone", [] {
             close(open(kLockFile, O_RDWR | O_CREAT, 0600));
             chmod(kLockFile, 0644);
             if (AsRoot() && chown(kLockFile, PlayerUid(), PlayerUid()) != 0) ADD_FAILURE() << "chown";
         },
         InstanceLock::Taken, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ignored;
        fs::remove_all(kLockFile, ignored);
        c.prepare();
        // As root the player is a user of its own; otherwise a file of the
        // test's counts as another user's when the player is said to be one.
        const unsigned player = !AsRoot() && std::string(c.told) == "belongs to another user" ? OtherUid() : PlayerUid();
        testing::internal::CaptureStderr();
        EXPECT_EQ(TryCopy(WithRuntime(), player), c.expected);
        const std::string err = testing::internal::GetCapturedStderr();
        if (c.expected == InstanceLock::Unusable) {
            EXPECT_NE(err.find(c.told), std::string::npos) << err;
            EXPECT_NE(err.find(kLockFile), std::string::npos) << err;
        } else {
            EXPECT_EQ(err, "");
        }
        EXPECT_FALSE(fs::exists("Shot.dat"));
    }
    // What was left readable is the player's alone now.
    EXPECT_EQ(fs::status(kLockFile).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(InstanceLockTest, AnotherUsersHeldLockKeepsTheGameFromStartingWithAReason) {
    // Another user who could write the data folder made a lock file anyone
    // may open, and holds it.
    std::optional<OtherCopy> intruder;
    int heldFd = -1;
    if (AsRoot()) {
        intruder.emplace(WithoutRuntime(), OtherUid());
        ASSERT_EQ(intruder->Result(), InstanceLock::Taken);
        struct stat st {};
        ASSERT_EQ(stat(kLockFile, &st), 0);
        ASSERT_EQ(st.st_uid, OtherUid());
        chmod(kLockFile, 0666);
    } else {
        heldFd = open(kLockFile, O_RDWR | O_CREAT, 0666);
        ASSERT_EQ(flock(heldFd, LOCK_EX | LOCK_NB), 0);
    }
    const unsigned player = AsRoot() ? PlayerUid() : OtherUid();
    testing::internal::CaptureStderr();
    EXPECT_EQ(TryCopy(WithRuntime(), player), InstanceLock::Unusable) << "not mistaken for a copy of the player's";
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("belongs to another user"), std::string::npos) << err;
    if (heldFd >= 0) close(heldFd);
}

TEST_F(InstanceLockTest, AFolderThatTakesNoNewFileIsGuardedInAPrivatePlace) {
    CloseFolder();
    const std::string name = FolderLockName();
    {
        // One copy with a runtime folder, one without: they meet in the
        // private folder under /tmp.
        OtherCopy first(WithRuntime());
        ASSERT_EQ(first.Result(), InstanceLock::Taken);
        EXPECT_FALSE(fs::exists(kLockFile));
        EXPECT_TRUE(fs::is_regular_file(runtime_ + "/" + name));
        EXPECT_TRUE(fs::is_regular_file(PrivateTmp(PlayerUid()) + "/" + name));
        EXPECT_EQ(TryCopy(WithoutRuntime()), InstanceLock::HeldByAnotherCopy);
        EXPECT_EQ(TryCopy(WithRuntime()), InstanceLock::HeldByAnotherCopy);
    }
    struct stat st {};
    ASSERT_EQ(lstat(PrivateTmp(PlayerUid()).c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, PlayerUid());

    // A private folder someone else made first is not used.
    std::error_code ignored;
    fs::remove_all(PrivateTmp(PlayerUid()), ignored);
    const unsigned squatter = AsRoot() ? OtherUid() : geteuid();
    ASSERT_EQ(mkdir(PrivateTmp(AsRoot() ? PlayerUid() : OtherUid()).c_str(), 0777), 0);
    if (AsRoot()) {
        ASSERT_EQ(chown(PrivateTmp(PlayerUid()).c_str(), squatter, squatter), 0);
    }
    const unsigned player = AsRoot() ? PlayerUid() : OtherUid();
    testing::internal::CaptureStderr();
    EXPECT_EQ(TryCopy(WithoutRuntime(), player), InstanceLock::Unusable);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("belongs to another user"), std::string::npos) << err;
    fs::remove_all(PrivateTmp(OtherUid()), ignored);
}

}  // namespace
