// A grid's cell edited in place that no walk reaches.
void Oubliee(TKOVAListe& L, const QRect& R, const QString& T) { L.SaisirTexte(R, T, true, QString(), [](const QString&) {}); }
