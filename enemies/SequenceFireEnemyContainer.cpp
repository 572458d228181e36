/*
 * Picks the shot for a 3D enemy's next attack by scanning the list from the front for an entry
 * with uses left. The counts live in the shared entries, so other holders of the list see them
 * change.
 */
#include "enemies/SequenceFireEnemyContainer.h"

// Dereferences the list unchecked: callers test isEmpty() first.
SequenceFireEnemyContainer::Entry SequenceFireEnemyContainer::firstNotUsedUp() const {
    for (const Entry& e : *listaSequenza)
        if (e && !e->isMaxRaggiunta()) return e;
    return nullptr;
}

SequenceFireEnemyContainer::Entry SequenceFireEnemyContainer::getPrefabColpoDaSparare() {
    if (isEmpty()) return nullptr;
    Entry e = firstNotUsedUp();
    if (!e) {
        resttaTuttaLaSqeuenza();
        e = listaSequenza->front();
        // The scan skips null slots, but the front is taken as it stands, so it is tested before
        // being counted.
        if (!e) return nullptr;
    }
    incrementaSequenzaCoretta(*e);
    return e;
}

SequenceFireEnemyContainer::Entry SequenceFireEnemyContainer::getPrefabColpoDaSparareNoIncrement() const {
    if (isEmpty()) return nullptr;
    Entry e = firstNotUsedUp();
    return e ? e : listaSequenza->front();
}

SequenceFireEnemyContainer::Entry SequenceFireEnemyContainer::getColpoDaSparareInBaseAlNomedellAnimazione(
    const std::string& nomeAnimazione) const {
    if (isEmpty()) return nullptr;
    for (const Entry& e : *listaSequenza)
        if (e && e->nomeAnimazioneAssociata == nomeAnimazione) return e;
    // An unknown clip name still yields a shot, unless slot 0 is null.
    return listaSequenza->front();
}

void SequenceFireEnemyContainer::incrementaSequenzaCoretta(SequenceFireEnemy& entry) { ++entry.sequenzeAvvenute; }

void SequenceFireEnemyContainer::resttaTuttaLaSqeuenza() {
    if (!listaSequenza) return;
    for (const Entry& e : *listaSequenza)
        if (e) e->svuotaSequenza();
}
