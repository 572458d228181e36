#include "shell/TessulSettingsInit.h"

#include "engine/adverts.h"
#include "engine/log.h"

void TessulSettingsInit::start() {
    // Said without the text itself: a token must not reach the log either.
    if (!access_token.empty())
        engine::Log::warning("TessulSettingsInit: the access_token of the content is ignored; the token is an advert setting");
    engine::Adverts::client().initialize(engine::Adverts::settings().accessToken);
}

ENGINE_REGISTER_COMPONENT(TessulSettingsInit, r) { r.field("access_token", &TessulSettingsInit::access_token); }
