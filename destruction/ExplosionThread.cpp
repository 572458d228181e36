#include "destruction/ExplosionThread.h"

#include "player/CharacterMove.h"

ExplosionThread::ExplosionThread(CharacterMove* hero) : plr(hero) {}

void ExplosionThread::exp_red_big(engine::Vector3, float, float) {}
void ExplosionThread::exp_yellow_big(engine::Vector3, float, float) {}
void ExplosionThread::exp_SFERA(engine::Vector3, float, float) {}
void ExplosionThread::exp_fumo_grigio(engine::Vector3, float, float) {}
