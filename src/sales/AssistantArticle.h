#pragma once

struct TServicesEcrans;

// The article wizard's entries for the other screens: a new meal or a new
// supplement, modally, with the event run each time one is kept.
void InstallerAssistantArticle(TServicesEcrans& Services);
