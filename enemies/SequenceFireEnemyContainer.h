#pragma once

#include <memory>
#include <string>
#include <vector>

#include "enemies/SequenceFireEnemy.h"

// A 3D enemy's ordered fire sequence. Draws count one use, peeks and name
// look-ups count none; when every entry is used up the counts reset.
//
// An empty or absent list gives no entry (nullptr) to every taker, and the
// caller then skips its step.
class SequenceFireEnemyContainer {
public:
    using Entry = std::shared_ptr<SequenceFireEnemy>;
    using List = std::vector<Entry>;

    SequenceFireEnemyContainer() = default;
    // The list is the builder's; the container shares it.
    explicit SequenceFireEnemyContainer(std::shared_ptr<List> lista) : listaSequenza(std::move(lista)) {}

    std::shared_ptr<List> listaSequenza;

    // The first entry not used up, counted once; after a full cycle entry 0,
    // counted as the first use of the new cycle.
    Entry getPrefabColpoDaSparare();
    // The first entry not used up, else entry 0; counts nothing.
    Entry getPrefabColpoDaSparareNoIncrement() const;
    // The first entry naming that state (exact, case-sensitive), else entry 0.
    Entry getColpoDaSparareInBaseAlNomedellAnimazione(const std::string& nomeAnimazione) const;
    void incrementaSequenzaCoretta(SequenceFireEnemy& entry);
    void resttaTuttaLaSqeuenza();

private:
    bool isEmpty() const { return !listaSequenza || listaSequenza->empty(); }
    // The first present entry that is not used up, or nullptr.
    Entry firstNotUsedUp() const;
};
