// A grid's cell edited in place that a walk reaches.
void Parcourue(TKOVAListe* L, const QRect& R, const QString& T) { L->SaisirTexte(R, T, true, QString(), [](const QString&) {}); }
