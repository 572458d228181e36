#pragma once

#include <memory>
#include <vector>

#include "enemies/SeqenceContainerAnimator2d.h"

// A sprite gun's ordered fire sequence, with the 3D container's rules except
// that a peek past a full cycle gives no entry. An empty or absent list gives
// no entry to every taker.
class SequenceContainerAnimator2dLista {
public:
    using Entry = std::shared_ptr<SeqenceContainerAnimator2d>;
    using List = std::vector<Entry>;

    SequenceContainerAnimator2dLista() = default;
    explicit SequenceContainerAnimator2dLista(std::shared_ptr<List> lista) : listaSequenza(std::move(lista)) {}

    std::shared_ptr<List> listaSequenza;

    Entry getPrefabColpoDaSparare();
    // The first entry not used up, or nullptr when there is none.
    Entry getPrefabColpoDaSparareNoIncrement() const;
    void incrementaSequenzaCoretta(SeqenceContainerAnimator2d& entry);
    void resttaTuttaLaSqeuenza();
};
