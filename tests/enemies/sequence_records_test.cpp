// The fire-sequence records of both families: draws, peeks, resets and the
// name look-up.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "enemies/SequenceContainerAnimator2dLista.h"
#include "enemies/SequenceFireEnemyContainer.h"

namespace {

// Both families behind one face, so one table covers them.
struct Family {
    // Lets a test drive either container through plain numbers: build first, then draw or peek,
    // and read the counts. Entries come back as list positions, so the two record types never
    // show.
    const char* name;
    // Builds a container with these maxima (and start counts); returns its draw,
    // its counts and its peek as entry indices (-1 for none).
    std::function<void(const std::vector<int>& maxima, const std::vector<int>& counts)> build;
    // Picks an entry and raises its count; peek picks without counting.
    std::function<int()> draw;
    std::function<int()> peek;
    std::function<std::vector<int>()> counts;
};

// The two record types name their maximum and count differently, so the fields come in as member
// pointers and the same body reads and writes both.
template <class Container, class Record>
Family makeFamily(const char* name, int Record::*max, int Record::*count) {
    // Held by every function below, so they all work on one container, which lives as long as any
    // of them.
    auto box = std::make_shared<Container>();
    // Compares pointers, not contents, because two entries may hold equal numbers. No entry gives
    // -1, and an entry that is not in the list gives -2, so a stray record cannot pass for "none".
    auto indexOf = [box](const typename Container::Entry& e) {
        if (!e) return -1;
        for (std::size_t i = 0; i < box->listaSequenza->size(); ++i)
            if (box->listaSequenza->at(i) == e) return static_cast<int>(i);
        return -2;
    };
    Family f;
    f.name = name;
    // Assigns a new container into the shared box instead of replacing the box; the other
    // functions would otherwise keep looking at the old one. Start counts missing from the second
    // list become 0.
    f.build = [box, max, count](const std::vector<int>& maxima, const std::vector<int>& counts) {
        auto list = std::make_shared<typename Container::List>();
        for (std::size_t i = 0; i < maxima.size(); ++i) {
            auto r = std::make_shared<Record>();
            (*r).*max = maxima[i];
            (*r).*count = i < counts.size() ? counts[i] : 0;
            list->push_back(r);
        }
        *box = Container(list);
    };
    f.draw = [box, indexOf] { return indexOf(box->getPrefabColpoDaSparare()); };
    f.peek = [box, indexOf] { return indexOf(box->getPrefabColpoDaSparareNoIncrement()); };
    f.counts = [box, count] {
        std::vector<int> out;
        for (const auto& r : *box->listaSequenza) out.push_back((*r).*count);
        return out;
    };
    return f;
}

// The order, 3D and then 2D, is relied on by the peek test, which pairs its cases with it by
// index.
std::vector<Family> families() {
    return {makeFamily<SequenceFireEnemyContainer, SequenceFireEnemy>("3D", &SequenceFireEnemy::sequenzaMax,
                                                                      &SequenceFireEnemy::sequenzeAvvenute),
            makeFamily<SequenceContainerAnimator2dLista, SeqenceContainerAnimator2d>(
                "2D", &SeqenceContainerAnimator2d::max_Ripetizioni, &SeqenceContainerAnimator2d::currentRipetizioni)};
}

}  // namespace

// With maxima 2 and 1 the draws are 0, 0, 1, which fills both counts; the fourth draw clears them
// and starts over, so seven draws end at counts 1 and 0.
TEST(SequenceRecords, DrawsWalkTheEntriesAndResetAfterAFullCycle) {
    struct Case {
        const char* name;
        std::vector<int> maxima;
        std::vector<int> counts;  // at the start
        std::vector<int> draws;   // expected entries, in order
        std::vector<int> after;   // counts after those draws
    };
    // An entry is passed over when its count equals its maximum, not when it exceeds it. Hence the
    // last case: count 3 against maximum 1 is never equal, so entry 1 is drawn again and again, 3
    // to 4 to 5, and the reset, which needs every count at its maximum, does not come.
    const Case cases[] = {
        {"maxima 2, 1", {2, 1}, {}, {0, 0, 1, 0, 0, 1, 0}, {1, 0}},
        {"an entry above 0 with maximum 0 is never drawn", {1, 0, 1}, {}, {0, 2, 0, 2}, {1, 0, 1}},
        // Skipped until the reset, then drawn for ever with a growing count.
        {"entry 0 at maximum 0", {0, 1}, {}, {1, 0, 0, 0, 0}, {4, 0}},
        // Its count never equals its maximum: no reset, the entry after never drawn.
        {"a negative maximum", {1, -1, 1}, {}, {0, 1, 1, 1, 1}, {1, 4, 0}},
        {"a count pushed past the maximum", {1, 1}, {0, 3}, {0, 1, 1}, {1, 5}},
    };
    for (Family& f : families()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(f.name) + ": " + c.name);
            // Builds fresh records for each case, so no count carries over from the one before.
            f.build(c.maxima, c.counts);
            std::vector<int> drawn;
            for (std::size_t i = 0; i < c.draws.size(); ++i) drawn.push_back(f.draw());
            EXPECT_EQ(drawn, c.draws);
            EXPECT_EQ(f.counts(), c.after);
        }
    }
}

TEST(SequenceRecords, AfterTheThirdOfFiveDrawsEveryCountIsAtItsMaximumAndTheFourthResets) {
    for (Family& f : families()) {
        SCOPED_TRACE(f.name);
        f.build({2, 1}, {});
        // The third draw fills the last count but does not clear anything. The reset belongs to
        // the next draw, so a caller can still see the finished cycle in between.
        for (int i = 0; i < 3; ++i) f.draw();
        EXPECT_EQ(f.counts(), (std::vector<int>{2, 1}));
        EXPECT_EQ(f.draw(), 0);
        EXPECT_EQ(f.counts(), (std::vector<int>{1, 0}));
    }
}

// A peek follows the same walk as a draw but leaves the counts alone. Once every entry is used up
// the families part: the 3D one answers entry 0, the 2D one answers none, so a 2D caller must be
// ready for null.
TEST(SequenceRecords, APeekCountsNothingAndAUsedUpPeekDiffersByFamily) {
    struct Case {
        const char* family;
        int usedUpPeek;  // -1: no entry
    };
    const Case cases[] = {{"3D", 0}, {"2D", -1}};
    std::vector<Family> fs = families();
    for (std::size_t i = 0; i < fs.size(); ++i) {
        Family& f = fs[i];
        SCOPED_TRACE(f.name);
        // Stops the test if the families come in another order, since the expected values would
        // then belong to the wrong one.
        ASSERT_STREQ(f.name, cases[i].family);
        f.build({2, 1}, {});
        EXPECT_EQ(f.peek(), 0);
        EXPECT_EQ(f.peek(), 0);
        EXPECT_EQ(f.counts(), (std::vector<int>{0, 0}));
        // Two draws bring entry 0 to its maximum of 2, which moves the peek on to entry 1.
        f.draw();
        f.draw();
        EXPECT_EQ(f.peek(), 1);
        f.draw();
        EXPECT_EQ(f.peek(), cases[i].usedUpPeek);
        EXPECT_EQ(f.counts(), (std::vector<int>{2, 1}));  // no reset
    }
}

// Every taker of an empty or absent list answers no entry, so its caller skips its step.
TEST(SequenceRecords, EmptyAndAbsentListsGiveNoEntry) {
    for (bool absent : {false, true}) {
        SCOPED_TRACE(absent ? "absent list" : "empty list");
        // An absent list is a null pointer and an empty one has no entry 0 to fall back to; both
        // have to be caught before the list is indexed.
        SequenceFireEnemyContainer c3(absent ? nullptr : std::make_shared<SequenceFireEnemyContainer::List>());
        EXPECT_EQ(c3.getPrefabColpoDaSparare(), nullptr);
        EXPECT_EQ(c3.getPrefabColpoDaSparareNoIncrement(), nullptr);
        EXPECT_EQ(c3.getColpoDaSparareInBaseAlNomedellAnimazione("attackA"), nullptr);
        // The reset returns nothing to check: getting past this call without a crash is the test.
        c3.resttaTuttaLaSqeuenza();
        SequenceContainerAnimator2dLista c2(absent ? nullptr : std::make_shared<SequenceContainerAnimator2dLista::List>());
        EXPECT_EQ(c2.getPrefabColpoDaSparare(), nullptr);
        EXPECT_EQ(c2.getPrefabColpoDaSparareNoIncrement(), nullptr);
        c2.resttaTuttaLaSqeuenza();
    }
}

// Looks an entry up by clip name, whole and case-sensitive, and answers entry 0 when none fits. A
// caller cannot tell that fallback from a real match on the first entry.
TEST(SequenceRecords, NameLookUpIsExactAndFallsBackToEntryZero) {
    auto list = std::make_shared<SequenceFireEnemyContainer::List>();
    // The unnamed third entry shows that an empty name is compared like any other: it finds entry
    // 2 rather than falling back to 0.
    for (const char* n : {"attackA", "attackB", ""}) {
        auto e = std::make_shared<SequenceFireEnemy>();
        e->nomeAnimazioneAssociata = n;
        e->sequenzaMax = 1;
        list->push_back(e);
    }
    SequenceFireEnemyContainer c(list);
    struct Case {
        const char* name;
        const char* state;
        int entry;
    };
    const Case cases[] = {
        {"exact", "attackB", 1},
        {"case-sensitive", "attackb", 0},
        {"unknown", "run", 0},
        {"empty names match", "", 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Compares the shared pointers, so the answer must be the listed record itself and not a
        // copy with equal values.
        EXPECT_EQ(c.getColpoDaSparareInBaseAlNomedellAnimazione(k.state), list->at(static_cast<std::size_t>(k.entry)));
    }
    // The look-up that found "attackB" must not count as a draw.
    EXPECT_EQ(list->at(1)->sequenzeAvvenute, 0);
}
