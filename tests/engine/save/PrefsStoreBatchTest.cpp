/*
 * Checks which calls PrefsStore's batches make of their backend and in what order, using a memory
 * backend that notes them as text. The outermost batch sends begin when it opens and commit when
 * its scope ends; inner batches send nothing. The installed backend is static state, so the
 * fixture installs its own before a test and takes it out afterwards. The braces in the tests
 * decide when a commit happens.
 */
#include "engine/save/PrefsStore.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::MemoryPrefs;
using engine::PrefsStore;

// A memory backend that records the calls a batch makes of it.
class RecordingPrefs : public MemoryPrefs {
public:
    void BeginBatch() override { calls.push_back("begin"); }
    // The number is how many values are held at the commit, not how many the batch changed:
    // setting note and card and deleting note gives "commit 1".
    void CommitBatch() override { calls.push_back(fmt::format("commit {}", values_.size())); }
    void Flush() override { calls.push_back("flush"); }
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

class PrefsStoreBatchTest : public ::testing::Test {
protected:
    void SetUp() override { PrefsStore::Install(&prefs_); }
    void TearDown() override { PrefsStore::Install(nullptr); }
    RecordingPrefs prefs_;
};

TEST_F(PrefsStoreBatchTest, NestedBatchesJoinTheOutermostAndReadsSeeValuesAtOnce) {
    {
        PrefsStore::Batch outer;
        PrefsStore::SetInt("note", 1);
        {
            PrefsStore::Batch inner;
            PrefsStore::SetInt("card", 2);
            PrefsStore::DeleteKey("note");
        }
        EXPECT_EQ(prefs_.calls, Calls{"begin"});
        EXPECT_FALSE(PrefsStore::HasKey("note"));
        EXPECT_EQ(PrefsStore::GetInt("card"), 2);
    }
    EXPECT_EQ(prefs_.calls, (Calls{"begin", "commit 1"}));
    {
        PrefsStore::Batch again;
        PrefsStore::DeleteAll();
    }
    EXPECT_EQ(prefs_.calls, (Calls{"begin", "commit 1", "begin", "commit 0"}));
}

TEST_F(PrefsStoreBatchTest, ABatchLeftByAnExceptionSavesWhatWasSet) {
    try {
        PrefsStore::Batch batch;
        PrefsStore::SetInt("paid", 1);
        throw std::runtime_error("a transfer failed half-way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(prefs_.calls, (Calls{"begin", "commit 1"}));
    // If the exception had left the count of open batches at one, this batch would pass for an
    // inner one and send no begin.
    PrefsStore::Batch next;
    EXPECT_EQ(prefs_.calls.back(), "begin") << "the count of open batches went wrong";
}

TEST_F(PrefsStoreBatchTest, InstallingAnotherBackendSavesTheOpenBatchFirst) {
    RecordingPrefs other;
    {
        PrefsStore::Batch outer;
        PrefsStore::SetInt("level", 2);
        // The open batch belongs to the old backend, so its one value is committed there before
        // the switch.
        PrefsStore::Install(&other);
        EXPECT_EQ(prefs_.calls, (Calls{"begin", "commit 1"}));
        // The outer scope is still open but no longer counts: this set goes to the new backend,
        // and the next batch is an outermost one with its own begin and commit.
        PrefsStore::SetInt("level", 3);
        {
            PrefsStore::Batch onTheNewBackend;
            PrefsStore::SetInt("coins", 5);
        }
        EXPECT_EQ(other.calls, (Calls{"begin", "commit 2"}));
    }
    EXPECT_EQ(prefs_.calls.size(), 2u) << "the old batch's end reached a backend again";
    EXPECT_EQ(other.calls.size(), 2u);
    { PrefsStore::Batch later; }
    EXPECT_EQ(other.calls, (Calls{"begin", "commit 2", "begin", "commit 2"}));
}

TEST_F(PrefsStoreBatchTest, ABackendDestroyedInsideABatchIsForgotten) {
    auto doomed = std::make_unique<RecordingPrefs>();
    PrefsStore::Install(doomed.get());
    {
        PrefsStore::Batch batch;
        PrefsStore::SetInt("level", 2);
        // Destroying the backend takes it out of the store although a batch is open.
        doomed.reset();
        EXPECT_EQ(PrefsStore::Installed(), nullptr);
    }  // must not reach the destroyed backend
    // The refused batch must not raise the count of open batches either, or the one below would
    // send no begin.
    EXPECT_THROW(PrefsStore::Batch(), std::logic_error);
    PrefsStore::Install(&prefs_);
    { PrefsStore::Batch batch; }
    EXPECT_EQ(prefs_.calls, (Calls{"begin", "commit 0"}));
}

TEST_F(PrefsStoreBatchTest, AFlushInsideABatchWaitsForItsEnd) {
    // Outside a batch a flush reaches the backend at once.
    PrefsStore::Flush();
    {
        PrefsStore::Batch batch;
        PrefsStore::SetInt("level", 2);
        // Held back until after the commit, so that it covers the batch's value.
        PrefsStore::Flush();
        EXPECT_EQ(prefs_.calls, (Calls{"flush", "begin"}));
    }
    EXPECT_EQ(prefs_.calls, (Calls{"flush", "begin", "commit 1", "flush"}));
}

}  // namespace
