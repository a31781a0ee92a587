// Writes the seed files of the fuzz targets into the folder given: the data
// files, configuration, connection and letter files that the program and its
// tests write, in the current layout and in older ones, and folder listings
// as file servers send them.
//   kova_graines <dossier>   ->  <dossier>/kov, cfg, log, courrier, listeftp, importtxt, importformulaire, importics
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "LibKOVA/core/Cryptage.h"
#include "LibKOVA/core/Flux.h"
#include "fuzz/Commun.h"
#include "model/CoffretCadeau.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Compteur.h"
#include "model/Courrier.h"
#include "model/Depense.h"
#include "model/Evenement.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/Fermeture.h"
#include "model/ForfaitPrestation.h"
#include "model/ForfaitSejour.h"
#include "model/FraisGeneraux.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/Paiement.h"
#include "model/ParametreCFG.h"
#include "model/ParametreLOG.h"
#include "model/Partenaire.h"
#include "model/Periode.h"
#include "model/Prestation.h"
#include "model/RelationFactureRessource.h"
#include "model/RelationFactureSuppEx.h"
#include "model/RelationSejourForfait.h"
#include "model/Repas.h"
#include "model/Ressource.h"
#include "model/Saison.h"
#include "model/Sejour.h"
#include "model/Supplement.h"
#include "model/SupplementCompteur.h"
#include "model/SupplementEx.h"
#include "model/TarifCompose.h"
#include "model/TarifParPersonne.h"
#include "model/TaxeSejour.h"
#include "model/Vente.h"
#include "model/VentePaiement.h"
#include "tests/exchange/FichiersIcs.h"

namespace {

std::string Racine;

void Ecrire(const std::string& Sous, const std::string& Nom, const std::string& Octets) {
  std::filesystem::create_directories(Racine + "/" + Sous);
  std::ofstream f(Racine + "/" + Sous + "/" + Nom, std::ios::binary | std::ios::trunc);
  f << Octets;
}

std::string Octets(TKOVABase& B) {
  TFluxMemoire f;
  B.EcrireFlux("Ecriture en cours", f);
  return f.Texte();
}

// One sale (Id 1) in the layout of version V, with a remark, a companion, a
// fee and a follow-up note; and its invoice (files from 5.0.0.0 on).
std::string VenteDeVersion(const TVersionFichier& V) {
  const bool avant5000 = V < TVersionFichier{5, 0, 0, 0};
  const int r = V.Revision, b = V.Construction;
  TFluxMemoire f;
  f.EcrireInt32(1);
  f.EcrireInt32(1);
  f.EcrireInt32(1);
  if (avant5000) {
    if (r < 1) f.EcrireOctets(std::string(8, '\0'));
    f.EcrireInt32(1);
    f.EcrireChaine("A", 4);
    f.EcrireInt32(19137001);
    f.EcrireInt32(43600);
    f.EcrireInt32(0);
    f.EcrireOctet(0);
    if (r == 9 || r == 10) f.EcrireOctet(1);
    f.EcrireOctet(0);
    f.EcrireInt32(0xFF);
    if (r < 9 || (r == 9 && b < 6)) f.EcrireInt32(0);
    f.EcrireChaine("Note", 255);
    f.EcrireInt32(3000);
    if (r > 3) f.EcrireInt32(0);
    if (r > 5) f.EcrireOctet(0);
    f.EcrireInt32(7);
    f.EcrireOctets("Merci\r\n");
  } else {
    f.EcrireInt32(1);
    if (V < TVersionFichier{5, 1, 3, 0}) f.EcrireInt32(0);
    f.EcrireChaine("A", 4);
    f.EcrireInt32(19137001);
    f.EcrireInt32(43600);
    if (!(V < TVersionFichier{5, 0, 1, 0})) f.EcrireOctet(0);
    f.EcrireOctet(0);
    f.EcrireInt32(0xFF);
    f.EcrireChaine("Note", 255);
    f.EcrireInt32(3000);
    f.EcrireInt32(0);
    if (!(V < TVersionFichier{5, 1, 1, 0})) f.EcrireOctet(1);
    if (!(V < TVersionFichier{5, 1, 2, 0})) f.EcrireOctet(0);
    if (!(V < TVersionFichier{5, 1, 3, 0})) {
      f.EcrireOctet(0);
      f.EcrireOctet(0);
    }
  }
  for (int32_t n : {1, 3, 1, 1}) f.EcrireInt32(n);        // remarks (3), companions (1)
  for (int32_t n : {1, 1, 1, 1, 1, 0}) f.EcrireInt32(n);  // one fee of kind 1
  f.EcrireInt32(1);
  f.EcrireInt32(1);
  f.EcrireInt32(1);
  f.EcrireDouble(43600.5);
  f.EcrireOctet(1);
  f.EcrireChaine("Appel", 50);
  f.EcrireOctet(0);
  f.EcrireInt32(0);
  f.EcrireInt32(0);
  f.EcrireInt32(4);
  f.EcrireOctets("Oui\n");
  return f.Texte();
}

std::string FactureDeVersion(const TVersionFichier& V) {
  TFluxMemoire f;
  f.EcrireInt32(1);
  f.EcrireInt32(1);
  f.EcrireOctet(1);
  f.EcrireOctet(1);
  f.EcrireDouble(43601.75);
  f.EcrireInt32(1);
  if (V < TVersionFichier{5, 1, 3, 0}) f.EcrireOctet(0);
  f.EcrireChaine("SCEAU", 255);
  f.EcrireInt32(7);
  f.EcrireOctets("Merci\r\n");
  return f.Texte();
}

// Payment 1 of sale 1 (on its invoice from 5.0.0.0 on): 56 bytes in files
// older than 5.0.0.0, 54 after.
std::string PaiementDeVersion(const TVersionFichier& V) {
  TFluxMemoire f;
  if (V < TVersionFichier{5, 0, 0, 0}) {
    for (int32_t n : {1, 1, 43600, 0, 0}) f.EcrireInt32(n);  // Id, payer, date, VAT and bank statements
    f.EcrireChaine("1905171", 16);
    for (int32_t n : {2, 1, 15000, 0}) f.EcrireInt32(n);  // means, sale, amount, ignored
    f.EcrireOctets(std::string(3, '\0'));
  } else {
    for (int32_t n : {1, 1, 1, 43600, 2, 1, 0, 0}) f.EcrireInt32(n);
    f.EcrireChaine("1905171", 16);
    f.EcrireInt32(15000);
    f.EcrireOctet(0);
  }
  return f.Texte();
}

// The legacy tables of files older than 5.0.0.0, one record each on sale 1
// (empty when not one of them).
std::string Ancienne4999(const std::string& Table) {
  TFluxMemoire f;
  f.EcrireInt32(1);
  f.EcrireInt32(1);
  if (Table == "TableRelationVenteRepas4999" || Table == "TableRelationVenteSupplement4999") {
    for (int32_t n : {1, 1, 1}) f.EcrireInt32(n);
    f.EcrireOctet(1);
    for (int32_t n : {100, 0, 500, 0}) f.EcrireInt32(n);
  } else if (Table == "TableSupplementRepas4999" || Table == "TableSupplementFacture4999") {
    for (int32_t n : {1, 1, 43600, 2}) f.EcrireInt32(n);
  } else if (Table == "TableRelationVentePrestation4999") {
    for (int32_t n : {1, 0, 1, 1}) f.EcrireInt32(n);
    f.EcrireOctet(1);
    for (int32_t n : {0, 0, 1000, 0, 1500}) f.EcrireInt32(n);
  } else if (Table == "TableSupplementPrestation4999") {
    for (int32_t n : {1, 1, 300, 12, 0}) f.EcrireInt32(n);
    f.EcrireOctet(1);
  } else if (Table == "TableRelationVenteCoffret4999") {
    for (int32_t n : {1, 1, 1, 0, 0, 1}) f.EcrireInt32(n);
    f.EcrireChaine("190517001", 16);
    f.EcrireChaine("K7", 16);
    f.EcrireInt32(43600);
    f.EcrireInt32(0);
    f.EcrireOctet(0);
    f.EcrireOctet(0);
    f.EcrireInt32(3);
    f.EcrireOctets("m\r\n");
  } else {
    return {};
  }
  return f.Texte();
}

// A data file as a program of version V writes it: the settings block in
// that version's layout, the tables it holds, one sale with its invoice and
// payment or (below 5.0.0.0) its legacy records, the others empty.
std::string FichierDeVersion(const TVersionFichier& V) {
  TFluxMemoire f;
  f.EcrireWord(SignatureFichier);
  for (int32_t n : {V.Majeur, V.Mineur, V.Revision, V.Construction}) f.EcrireInt32(n);
  f.EcrireOctet(1);
  f.EcrireOctets(std::string(7, '\0'));
  f.EcrireDouble(EncoderDate(2019, 5, 17));
  f.EcrireDouble(EncoderDate(2019, 6, 17));
  f.EcrireOctets(std::string(48, '\0'));
  const bool avant5140 = V < TVersionFichier{5, 1, 4, 0}, avant5000 = V < TVersionFichier{5, 0, 0, 0};
  f.EcrireInt32(28);
  for (int i = 0; i < 8; ++i) f.EcrireOctet(1);
  if (!avant5140) f.EcrireOctet(1);
  f.EcrireOctet(1);
  f.EcrireOctet(1);
  f.EcrireInt32(1);
  f.EcrireInt32(3000);
  f.EcrireInt32(0);
  f.EcrireOctet(1);
  if (avant5140) f.EcrireOctet(0);
  f.EcrireOctet(0);
  f.EcrireOctet(1);
  f.EcrireInt32(0);
  f.EcrireInt32(7);
  f.EcrireOctet(1);
  if (!avant5000) f.EcrireOctet(1);
  f.EcrireOctet(1);
  f.EcrireInt32(EncoderDate(2019, 1, 1));
  f.EcrireInt32(EncoderDate(2019, 12, 31));
  if (!avant5000) {
    TTableSubstitution bloc;
    GenererTableSubstitution(bloc);
    f.Ecrire(bloc.data(), bloc.size());
  }
  for (const auto& t : TKOVABase::Registre())
    if (t.LueDans(V)) {
      if (std::string(t.Nom) == "TableSejour") {
        // One stay, with the old occupancy block of files older than 5.1.4.0.
        f.EcrireInt32(1);
        f.EcrireInt32(1);
        for (int32_t n : {1, 1, 0, 43600, 43601, 28, 2, 1, 0, 43500}) f.EcrireInt32(n);
        f.EcrireOctets(std::string("\x01\x01\x01\x00", 4));
        for (int32_t n : {0, 0, 0, 0, 0, -1, 0, 0}) f.EcrireInt32(n);
        if (avant5140)
          for (int32_t n : {2, 2, 1, 43600, 2, 1, 0, 2, 43601, 2, 0, 1}) f.EcrireInt32(n);
        continue;
      }
      if (std::string(t.Nom) == "TablePaiement") {
        // One payment of the sale, in that version's layout.
        f.EcrireInt32(1);
        f.EcrireInt32(1);
        f.EcrireOctets(PaiementDeVersion(V));
        continue;
      }
      if (const std::string a = Ancienne4999(t.Nom); !a.empty()) {
        f.EcrireOctets(a);
        continue;
      }
      if (std::string(t.Nom) == "TableVente" || std::string(t.Nom) == "TableFacture") {
        f.EcrireInt32(1);
        f.EcrireInt32(1);
        f.EcrireOctets(std::string(t.Nom) == "TableVente" ? VenteDeVersion(V) : FactureDeVersion(V));
        continue;
      }
      f.EcrireInt32(0);
      f.EcrireInt32(0);
      // The chart of accounts keeps its reserved account ids after its header.
      if (std::string(t.Nom) == "TableCompte") f.EcrireOctets(std::string(avant5140 ? 20 : 28, '\0'));
      // A tariff table its default revenue account.
      const std::string nom = t.Nom;
      if (nom.starts_with("TableTarif") && nom != "TableTarifParPersonne" && !nom.starts_with("TableTarifTaxe"))
        f.EcrireInt32(0);
    }
  return f.Texte();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kova_graines <dossier>\n");
    return 2;
  }
  Racine = argv[1];
  fuzz::Preparer();

  {
    TKOVABase vide;
    GenererTableSubstitution(vide.BlocCle);
    Ecrire("kov", "vide.kov", Octets(vide));
    TKOVABase nouvelle;
    nouvelle.PreparerNouveauFichier();
    Ecrire("kov", "nouvelle.kov", Octets(nouvelle));
    nouvelle.SuiviActif = 0;
    nouvelle.SetAcompteFixe(5000);
    Ecrire("kov", "exemple.kov", Octets(nouvelle));
  }
  {
    // Records in every table of the reference lists, guests, seasons,
    // tariffs and catalogues.
    TKOVABase remplie;
    remplie.PreparerNouveauFichier();
    THote* h = remplie.TableHote->CreerHote("Martin", "", 0);
    h->Prenom = "Anne";
    h->NumeroCB = "4970";
    remplie.TableSociete->AjouterSociete("Acme");
    TSaison* haute = remplie.TableSaison->CreerSaison("Haute", 0xFF);
    remplie.TablePeriode->InsererPeriode(remplie.PremierJour() + 180, remplie.PremierJour() + 240, haute);
    remplie.TableTarifParPersonne->CreerNiveau(4);
    remplie.TableTarifHebergement->AjouterTarif(remplie.PremierJour(), 1, haute->Id, 1);
    TSupplement* supplement = remplie.TableSupplement->NouveauSupplement();
    TSupplementEx* bois = remplie.TableSupplementEx->Creer("Bois", remplie.PremierJour() + 3);
    // Accommodation units with their ranges and packages, stays and their
    // nights.
    remplie.TableForfaitSejour->NouveauForfait();
    THebergement* chambre = remplie.TableHebergement->CreerHebergement("Chambre", 0xFF00, 1, 2, 1);
    remplie.TableHebergement->DupliquerHebergement(chambre, 3);
    chambre->BasculerIndisponibilite(remplie.PremierJour() + 40, remplie.PremierJour() + 45);
    TSejour* sejour =
        remplie.TableSejour->CreerSejour(1, remplie.PremierJour() + 10, remplie.PremierJour() + 12, chambre);
    remplie.TableSejour->SetNombreJour(sejour, GenreEnfant, 1, remplie.PremierJour() + 11);
    remplie.TableSejour->CopierSejour(2, sejour);
    // Sales with their fees, notes, remarks and companions, invoices.
    TVente* vente = remplie.TableVente->CreerVente(h->Id, remplie.PremierJour() + 9, 0);
    vente->AjouterObservation(2);
    vente->AjouterParticipant(h);
    vente->AjouterFrais(remplie.TableFraisGeneraux->Frais(0));
    vente->AjouterReception(1, "Appel", remplie.PremierJour() + 2.5);
    vente->Facture()->SetLignes({"Merci"});
    remplie.TableSejour->CreerSejour(vente->Facture()->Id, remplie.PremierJour() + 20, remplie.PremierJour() + 22,
                                     chambre);
    remplie.TableFacture->CreerFacture(vente->Id, remplie.PremierJour() + 30);
    // A second bank account, an expense and a movement on the bank.
    remplie.TableCompteBancaire->AjouterCompteBancaire();
    remplie.TableDepense->AjouterDepense(remplie.PremierJour() + 40);
    if (TMouvementCompte* m = remplie.TableMouvementCompte->AjouterMouvement()) {
      m->SetCompteDebit(remplie.TableCompte->CompteBanque());
      m->SetCompteCredit(remplie.TableCompte->CompteCaisse());
      m->Montant = 12000;
    }
    // Invoice lines with their day records and service bookings, a service
    // with its unavailability and package, closures, meter readings and a
    // link to an extra supplement.
    const int32_t facture = vente->Facture()->Id;
    TRepas* repas = remplie.TableRepas->NouveauRepas();
    remplie.TableRelationFactureRepas->AjouterQuantiteLigne(facture, repas->Id, remplie.PremierJour() + 20, 2);
    remplie.TableRelationFactureRepas->AjouterQuantiteLigne(facture, repas->Id, remplie.PremierJour() + 21, 1);
    remplie.TableRelationFactureSupplement->AjouterQuantiteLigne(facture, supplement->Id, remplie.PremierJour() + 20,
                                                                 1);
    TPrestation* prestation = remplie.TablePrestation->NouvellePrestation();
    prestation->Renommer("Massage");
    prestation->BasculerIndisponibilite(600, 620);
    TForfaitPrestation* forfait = remplie.TableForfaitPrestation->NouveauForfait();
    remplie.TableRelationFacturePrestation->AjouterReservation(facture, prestation->Id, 300, 18);
    remplie.TableRelationFacturePrestation->AjouterReservation(facture, prestation->Id, 20 * 288 + 100, 6);
    remplie.TableRelationFacturePrestation->TrouverLigne(facture, prestation->Id)->FixerForfait(forfait);
    remplie.TableFermeture->AjouterFermeture(remplie.PremierJour() + 50, remplie.PremierJour() + 52);
    remplie.TableSupplementCompteur->FixerReleves(sejour->Id, remplie.TableCompteur->NouveauCompteur()->Id, 1200, 1150);
    remplie.TableRelationFactureSuppEx->AjouterLien(facture, bois->Id);
    // Tourist taxes of both kinds with their lines, a partner with a product
    // and the sale's relation, a gift box and its voucher, a booked package.
    remplie.TableTaxeSejourForfaitaire->AjouterTaxe(chambre->Id, 1, 1, 0, 0, 80, remplie.PremierJour());
    remplie.TableTaxeSejourPourcentage->AjouterTaxe(chambre->Id, 1, 0, 0, 500, 150, remplie.PremierJour());
    remplie.TableSejour->RecalculerTaxesHebergement(chambre->Id, remplie.PremierJour());
    remplie.TablePartenaireRMS->AjouterPartenaire("Agence");
    if (const TPartenaire* p = remplie.TablePartenaireRMS->PartenaireParNom(0))
      if (const TProduitPartenaire* x = remplie.TableProduitPartenaire->AjouterProduit(p))
        remplie.TableRelationVentePartenaire->AjouterRelation(vente->Id, x->Id);
    remplie.TablePartenaireCFR->AjouterPartenaire("Coffrets");
    if (const TPartenaire* p = remplie.TablePartenaireCFR->PartenaireParNom(0))
      if (const TCoffretCadeau* c = remplie.TableCoffretCadeau->AjouterCoffret(p->Id, "Week-end", 20000, 2500))
        remplie.TableRelationFactureCoffret->AjouterCoffret(vente->Facture()->Id, c->Id);
    if (const TForfaitSejour* f = remplie.TableForfaitSejour->ForfaitSelonIndex(0))
      remplie.TableRelationSejourForfait->AjouterRelation(sejour, f);
    // A validated credit note attached to the invoice, an open one with a
    // text.
    TFactureAvoir* avoir = remplie.TableFactureAvoir->CreerAvoir(vente->Id, 4500);
    remplie.TableFactureAvoir->Valider(avoir);
    remplie.TableFactureAvoir->Imputer(avoir, facture);
    remplie.TableFactureAvoir->CreerAvoir(vente->Id, 700)->SetLignes({"Avoir", "Rembourse"});
    // Two payments of the sale, one deleted (its audit entry kept).
    for (int32_t montant : {15000, 2500}) {
      std::unique_ptr<TPaiement> p = remplie.TablePaiement->NouveauPaiement(vente);
      TSaisiePaiement saisie = SaisiePaiement(*p);
      saisie.Montant = montant;
      TTablePaiement::TResultatMontant resultat;
      if (!EnregistrerPaiement(*p, saisie, nullptr, &resultat)) continue;
      p->SetHote(h);
      remplie.TablePaiement->AjouterPaiement(std::move(p), facture);
    }
    if (TPaiement* p = remplie.TablePaiement->PaiementDeVente(vente->Id, 1))
      remplie.TablePaiement->SupprimerPaiement(p);
    // Agenda events, one recurring.
    for (uint8_t r : {0, 2}) {
      auto e = std::make_unique<TEvenement>(remplie.TableEvenement.get());
      e->Recurrence = r;
      e->Date = remplie.PremierJour() + 31;
      e->Texte = "Rendez-vous";
      remplie.TableEvenement->Ajouter(true, std::move(e));
    }
    Ecrire("kov", "remplie.kov", Octets(remplie));
  }
  const TVersionFichier versions[] = {{4, 9, 0, 0}, {4, 9, 5, 0}, {4, 9, 7, 0}, {4, 9, 8, 0},
                                      {5, 0, 0, 0}, {5, 0, 1, 0}, {5, 1, 3, 0}, {5, 1, 4, 0}};
  for (const auto& v : versions)
    Ecrire("kov",
           "v" + std::to_string(v.Majeur) + std::to_string(v.Mineur) + std::to_string(v.Revision) +
               std::to_string(v.Construction) + ".kov",
           FichierDeVersion(v));

  {
    TParametreCFG cfg;
    cfg.Charger();
    TFluxMemoire f;
    cfg.EcrireCFGDansFlux(f);
    Ecrire("cfg", "defaut.cfg", f.Texte());
    cfg.MotDePasseSauvegarde = "ABCD-1234";
    cfg.MentionSiret = "123 456 789 00012";
    TFluxMemoire g;
    cfg.EcrireCFGDansFlux(g);
    Ecrire("cfg", "secrets.cfg", g.Texte());
    cfg.Modifie = 0;
  }
  {
    TParametreLOG log;
    TFluxMemoire f;
    log.EcrireLOGDansFlux(f);
    Ecrire("log", "defaut.log", f.Texte());
    log.Serveur = "ftp.exemple.fr";
    log.Utilisateur = "gite";
    log.MotDePasse = "secret";
    TFluxMemoire g;
    log.EcrireLOGDansFlux(g);
    Ecrire("log", "complet.log", g.Texte());
    log.Modifie = 0;
  }
  {
    TCourrier lettre;
    lettre.Code = "CONFIRMATION";
    lettre.Titre = "Confirmation de réservation";
    lettre.Texte = {"{\\rtf1\\ansi", "Bonjour [NOM_CLIENT],", "Votre séjour du [DATE_ARRIVEE].", "}"};
    TFluxMemoire f;
    lettre.EcrireCourrierDansFlux(f);
    Ecrire("courrier", "modele.crg", f.Texte());
    lettre.Personnalise = 1;
    lettre.Texte.clear();
    TFluxMemoire g;
    lettre.EcrireCourrierDansFlux(g);
    Ecrire("courrier", "vide.cgh", g.Texte());
  }
  // Folder listings of a backup folder: the machine form, the classic form
  // of a Unix server and a symbolic link.
  Ecrire("listeftp", "machine.txt",
         "type=cdir;modify=20261201000000;perm=flcdmpe; .\r\n"
         "type=pdir;modify=20261201000000;perm=flcdmpe; ..\r\n"
         "type=file;size=1834512;modify=20261212093000;perm=adfrw; *Hotel.2026.kov\r\n"
         "Type=File;Size=0;Modify=20260229120000.123; *vide.kov\r\n"
         "type=dir;modify=20250101000000; archives\r\n");
  Ecrire("listeftp", "classique.txt",
         "total 1800\r\n"
         "-rw-r--r--   1 gite  gite   1834512 Dec 12 09:30 *Hotel.2026.kov\r\n"
         "-rw-r--r--   1 gite  gite        100 Dec 24  2024 *Hotel avec espace.kov\r\n"
         "drwxr-xr-x   2 gite  gite       4096 Jan  2  2024 archives\r\n"
         "lrwxrwxrwx   1 gite  gite          9 Mar 10 11:59 dernier -> *Hotel.2026.kov\r\n");
  // Text files to import: the first byte chooses the separator (bits 0-1:
  // space, TAB, ";", ","), the kind (bits 2-4) and the first line (bit 5
  // set: not imported).
  Ecrire("importtxt", "sejours.txt",
         std::string(1, '\x21') +
             "Confirm\xE9\tNom\tn\xB0\tH\xE9" "bergement\tArriv\xE9\x65\tD\xE9part\tAdultes\r\n"
             "Oui\tDupont\t\tChambre 1\t10/07/2027\t12/07/2027\t2\r\n"
             "oui\tMartin\t12\tch. 1\t31/02/2027\t\t-3\r\n\r\n");
  Ecrire("importtxt", "hotes.txt",
         std::string(1, '\x0A') + "1;C01;H;mme;Durand;Anne;1 rue;;13000;Marseille;France;01;02;;a@b.fr;ACME;note;\n"
                                   ";;;Mlle;;;;\n;;;;Sans;;;;;;;;;;;;;;;;;;;;;;\n");
  Ecrire("importtxt", "recettes.txt",
         std::string(1, '\x0E') + "12;05/03/2027;10,50;1,00;0;x;Nom;Pr\xE9nom;;;;Paris;France;Lit\n;;12.5;;;;\n");
  // Mails of a booking form: the first byte's bit 0 chooses the short
  // keywords ("A:" to "R:") over the default ones.
  Ecrire("importformulaire", "mail.txt",
         std::string(1, '\x00') +
             "Civ. : MME\r\nNom : Dupont\r\nPr\xE9nom : Anne\r\nAdresse : 1 rue\r\nVille : Lyon\r\n"
             "Arriv\xE9\x65 : 10/07/2027\r\nD\xE9part : 12/07/27\r\nNb. Nuit\xE9\x65s : 3\r\n"
             "Nb. Adultes : 2\r\nNb. Enfants : 1\r\nNb. Offerts : 0");
  Ecrire("importformulaire", "court.txt", std::string(1, '\x01') + "B: Martin\nM: 31/12/2026\nN:\nP:x\n");
  Ecrire("importtxt", "depenses.txt",
         std::string(1, '\x12') + "05/03/2027;Esp\xE8\x63\x65s;606100;Fournitures;Magasin;1,00;;;10,00\n");
  // A spreadsheet's file: UTF-8 after its mark, fields between quotes.
  Ecrire("importtxt", "tableur.csv",
         std::string(1, '\x02') +
             "\xEF\xBB\xBF\"Confirm\xC3\xA9\";Nom;n\xC2\xB0;\"H\xC3\xA9" "bergement\";Arriv\xC3\xA9" "e;D\xC3\xA9part;\r\n"
             "Oui;\"Dvo\xC5\x99\xC3\xA1k, \"\"Jan\"\"\";;\"Chambre 1\";10/07/2027;12/07/2027;\r\n"
             "Non;\xE9\xBB\x84;;\"ouvert;11/07/2027\r\n");
  // A note over two lines between quotes, and a quote never closed.
  Ecrire("importtxt", "note-sur-deux-lignes.txt",
         std::string(1, '\x02') + "Oui;\"Mme Martin\";;Chambre 1;10/07/2027;12/07/2027;;;;\"arriv\xE9" "e\r\n"
                                   "tardive; \"\"cl\xE9s\"\"\";\r\n\"ouvert;a\r\nNon;Petit;\r\n");
  // The stays export saved back by a spreadsheet: years of two digits, and
  // one of four out of the years taken.
  Ecrire("importtxt", "tableur-annees-courtes.csv",
         std::string(1, '\x22') +
             "Confirm\xC3\xA9" "e;Code-client;Nom;n\xC2\xB0" "facture;H\xC3\xA9" "bergement;Arriv\xC3\xA9" "e;"
             "D\xC3\xA9part\r\n"
             "Oui;C1;Mme Martin;;Chambre 1;28/01/26;30/01/26\r\n"
             "Non;C2;Durand;;Chambre 1;30/12/25;02/01/26\r\n"
             "Oui;C3;M. Petit;;Chambre 1;28/01/0026;30/01/2026\r\n");
  // Calendar files: those the import's tests read.
  Ecrire("importics", "service.ics", fichiers_ics::Service);
  // A line folded across an empty line, which the reader skips: "BEGIN"
  // made of "BEG" and the tab-led line after the empty one.
  Ecrire("importics", "pli-sur-ligne-vide.ics",
         "BEG\r\n\r\n\tIN:VEVENT\r\nDTSTART;VALUE=DATE:20270710\r\nDTEND;VALUE=DATE:20270712\r\n"
         "SUMMARY:Dupont\r\nLOCATION:Chambre 1\r\nEND:VEVENT\r\n");
  Ecrire("importics", "abime.ics", fichiers_ics::Abime);
  Ecrire("importics", "debut-plie.ics", fichiers_ics::DebutPlie);
  for (const fichiers_ics::TCalendrierExterieur& C : fichiers_ics::Exterieurs)
    Ecrire("importics", std::string(C.Nom) + ".ics", C.Texte);
  // The feeds of booking channels and calendar programs the tests read.
  for (const auto& f : std::filesystem::directory_iterator(KOVA_CALENDRIERS_ESSAI)) {
    std::ifstream e(f.path(), std::ios::binary);
    Ecrire("importics", f.path().filename().string(),
           std::string((std::istreambuf_iterator<char>(e)), std::istreambuf_iterator<char>()));
  }
  return 0;
}
