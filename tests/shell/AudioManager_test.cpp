// The named-sound registry: interrupting sounds, play and pause of entries,
// the slow-motion pitches and entries that finish.
#include "shell/AudioManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "SoundScene.h"
#include "engine/log.h"

using engine::AudioLog;
using soundtest::SoundScene;

namespace {
// Adds nothing of its own; the registry, the main camera and run(), which lets time pass, come
// from SoundScene.
class Registry : public SoundScene {};
}  // namespace

TEST_F(Registry, AnInterruptingSoundPausesTheFirstWhichResumesWhereItStopped) {
    int finishedCalls = 0;
    // The second argument is the loop flag and the third makes the sound interrupt others. The
    // last is a callback for the end of the sound; nullptr means none.
    auto first = registry->PlayNewSound("long", false, true, nullptr);
    run(0.5f);
    ASSERT_TRUE(first->playing());
    Sound* calledWith = nullptr;
    auto second = registry->PlayNewSound("short", false, true, [&](Sound& s) {
        ++finishedCalls;
        calledWith = &s;
    });
    ASSERT_TRUE(second->playing());
    EXPECT_FALSE(first->playing());
    EXPECT_TRUE(first->source->isPaused());
    // The position is kept as a number because it is the reference for both later checks:
    // unchanged while the entry is paused, and only slightly higher once it has resumed.
    const int stoppedAt = first->source->timeSamples();
    EXPECT_GT(stoppedAt, 40);

    run(0.5f);
    EXPECT_EQ(first->source->timeSamples(), stoppedAt) << "a paused entry does not advance";
    EXPECT_EQ(finishedCalls, 0);

    // Together with the 0.5 s above this makes 1.1 s, enough for the short clip to end. Its end
    // fires the callback once, with the finished entry itself, and lets the paused entry go on.
    run(0.6f);  // the short clip has ended
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_EQ(calledWith, second.get());
    EXPECT_FALSE(second->source) << "a finished entry loses its source";
    EXPECT_TRUE(first->playing());
    EXPECT_GE(first->source->timeSamples(), stoppedAt);
    EXPECT_LT(first->source->timeSamples(), stoppedAt + 20) << "resumed, not restarted";
    // Resuming writes no new start to the log, so a count of 1 tells a resume from a second play.
    EXPECT_EQ(AudioLog::count("long"), 1u);
    EXPECT_EQ(registry->sounds.size(), 2u) << "a finished entry stays registered";

    // Playing it again gives it a new source.
    second->setPlaying(true);
    ASSERT_TRUE(second->source);
    EXPECT_TRUE(second->playing());
}

TEST_F(Registry, PlayOrPauseTogglesAPlayingEntryAndLeavesAFinishedOneAlone) {
    struct Case {
        const char* name;
        bool finishFirst;
        bool playingAfter;
    };
    for (const Case c : {Case{"playing entry: paused", false, false}, Case{"finished entry: nothing", true, false}}) {
        SCOPED_TRACE(c.name);
        auto entry = registry->PlayNewSound("short", false, false, nullptr);
        if (c.finishFirst) run(1.2f);
        // Taken just before the toggle, so a clip started again by PlayOrPause would show up as an
        // extra log entry.
        const std::size_t starts = AudioLog::entries().size();
        entry->PlayOrPause(true, false);
        EXPECT_EQ(entry->playing(), c.playingAfter);
        EXPECT_EQ(AudioLog::entries().size(), starts);
        if (c.finishFirst) EXPECT_FALSE(entry->source) << "no source comes back without registering again";
        else EXPECT_TRUE(entry->source->isPaused());
    }
}

TEST_F(Registry, ResumeAllPausesPlayingEntriesAndStartsNeverPlayedOnes) {
    auto played = registry->PlayNewSound("long", false, false, nullptr);
    // NewSound registers an entry and gives it a source but does not start it, unlike
    // PlayNewSound.
    auto neverPlayed = registry->NewSound("short", false, false, nullptr);
    ASSERT_FALSE(neverPlayed->playing());
    registry->resumeAllSound();
    EXPECT_FALSE(played->playing());
    EXPECT_TRUE(neverPlayed->playing());
}

TEST_F(Registry, SlowMotionGivesPlayingEntriesPointSixAndNewOnesPointFour) {
    auto playing = registry->PlayNewSound("long", true, false, nullptr);
    auto idle = registry->NewSound("short", false, false, nullptr);
    // Slow motion acts in two ways: entries playing at this moment drop to 0.6, while the flag it
    // sets makes sounds started later begin at 0.4. An entry that is only registered keeps pitch
    // 1.
    registry->enablSlowSound();
    EXPECT_TRUE(registry->isSlow);
    EXPECT_FLOAT_EQ(playing->source->pitch, 0.6f);
    EXPECT_FLOAT_EQ(idle->source->pitch, 1) << "only entries playing at that moment";

    auto started = registry->PlayNewSound("short", false, false, nullptr);
    EXPECT_FLOAT_EQ(started->source->pitch, 0.4f);
    EXPECT_FLOAT_EQ(playing->source->pitch, 0.6f);

    // Both kinds return to 1, whether they were slowed at 0.6 or started at 0.4.
    registry->disableSlowSound();
    EXPECT_FALSE(registry->isSlow);
    EXPECT_FLOAT_EQ(playing->source->pitch, 1);
    EXPECT_FLOAT_EQ(started->source->pitch, 1);
}

TEST_F(Registry, LookUpsByName) {
    auto a = registry->NewSound("short", false, false, nullptr);
    auto b = registry->NewSound("short", false, false, nullptr);
    EXPECT_EQ(registry->sounds.size(), 2u) << "two entries of one name are two entries";
    EXPECT_TRUE(registry->isPresentAudio("short"));
    EXPECT_FALSE(registry->isPresentAudio("long"));
    EXPECT_EQ(registry->playSoundByName("long", 1), nullptr);

    // With two entries of one name the first registered is chosen, so a plays and b stays silent.
    // The second argument is the volume.
    Sound* found = registry->playSoundByName("short", 0.3f);
    ASSERT_EQ(found, a.get());
    EXPECT_TRUE(a->playing());
    EXPECT_FLOAT_EQ(a->source->volume(), 0.3f);
    // b is started by hand so that the stop has two playing entries of that name to reach; it is
    // not limited to the first match as the play is.
    b->setPlaying(true);
    registry->stopSoundByName("short");
    EXPECT_FALSE(a->playing());
    EXPECT_FALSE(b->playing());
    // Some time has to pass here, since a finished entry loses its source as the scene runs. Both
    // sources surviving shows that stopped entries are not treated as finished.
    run(0.1f);
    EXPECT_TRUE(a->source) << "a stop by name is not the end of the sound";
    EXPECT_TRUE(b->source);
}

TEST_F(Registry, AMissingClipIsAnErrorNamingItAndRegistersNothing) {
    // A try block is used rather than EXPECT_THROW because the message is checked too. FAIL()
    // leaves the test by returning, so the handler does not catch it.
    try {
        registry->NewSound("no such clip", false, false, nullptr);
        FAIL() << "expected an error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("no such clip"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(registry->sounds.empty());
}

TEST_F(Registry, MainIsNoneWithoutAMainCamera) {
    EXPECT_EQ(AudioManager::Main(), registry);
    // Main() is asked again after the camera is gone and answers null, so callers cannot rely on
    // an earlier result staying valid.
    engine::SceneObject::destroyImmediate(camera);
    EXPECT_EQ(AudioManager::Main(), nullptr);
}

TEST_F(Registry, ProgressIsTheShareOfTheClipPlayed) {
    struct Case {
        const char* name;
        bool loop;
        float at;  // seconds into the 4 s clip; below 0: no source
        float progress;
        bool finished;
    };
    for (const Case c : {Case{"no source", false, -1, 0, false}, Case{"start", false, 0, 0, false},
                         Case{"half way", false, 2, 0.5f, false}, Case{"at the end", false, 4, 1, true},
                         Case{"at the end, looping", true, 4, 1, false}}) {
        SCOPED_TRACE(c.name);
        auto entry = registry->NewSound("long", c.loop, false, nullptr);
        // Destroying the source gives progress 0 and not finished. Otherwise progress is time over
        // length: 2 s of 4 s is 0.5. At 4 s it is 1 for both entries, but a looping one never
        // counts as finished.
        if (c.at < 0) engine::SceneObject::destroyImmediate(entry->source.get());
        else entry->source->setTime(c.at);
        EXPECT_FLOAT_EQ(entry->progress(), c.progress);
        EXPECT_EQ(entry->finished(), c.finished);
    }
}
