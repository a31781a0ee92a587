// A grid's cell edited in place that no walk reaches.
void Oubliee(TKOVAListe& L, const QRect& R, QString& T) { L.SaisirTexte(R, T, true, QString()); }
