/*
 * Hands out a sprite gun's shots in list order, each until its use count reaches its maximum, then
 * clears the counts and begins again.
 */
#include "enemies/SequenceContainerAnimator2dLista.h"

SequenceContainerAnimator2dLista::Entry SequenceContainerAnimator2dLista::getPrefabColpoDaSparare() {
    if (!listaSequenza || listaSequenza->empty()) return nullptr;
    Entry e = getPrefabColpoDaSparareNoIncrement();
    // With maxima 2 and 1 the draws give entries 0, 0 and 1; the fourth finds none left, resets
    // the counts and gives entry 0 again.
    if (!e) {
        resttaTuttaLaSqeuenza();
        e = listaSequenza->front();
        if (!e) return nullptr;
    }
    incrementaSequenzaCoretta(*e);
    return e;
}

SequenceContainerAnimator2dLista::Entry SequenceContainerAnimator2dLista::getPrefabColpoDaSparareNoIncrement() const {
    if (!listaSequenza) return nullptr;
    for (const Entry& e : *listaSequenza)
        if (e && !e->isMaxSequenzaRaggiunta()) return e;
    return nullptr;
}

void SequenceContainerAnimator2dLista::incrementaSequenzaCoretta(SeqenceContainerAnimator2d& entry) {
    ++entry.currentRipetizioni;
}

void SequenceContainerAnimator2dLista::resttaTuttaLaSqeuenza() {
    if (!listaSequenza) return;
    for (const Entry& e : *listaSequenza)
        if (e) e->currentRipetizioni = 0;
}
