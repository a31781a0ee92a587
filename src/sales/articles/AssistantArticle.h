#pragma once

struct TServicesEcrans;

// The article wizard's entries for the other screens: new stay or service
// packages (the event run once it closes), a new meal or a new supplement
// (the event run each time one is kept), modally.
void InstallerAssistantArticle(TServicesEcrans& Services);
