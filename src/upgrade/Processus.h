#pragma once
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

// The update utility's hold on processes: finding the main program among
// the user's running processes, ending it, and starting and watching the
// installer. Built on /proc and signals, without a shell.

// How the utility waits (milliseconds). By default the thread sleeps; the
// utility's window installs a wait that keeps it painting, tests one that
// records the waits without spending them.
using TAttente = std::function<void(int Ms)>;
void InstallerAttente(TAttente Attente);
void Attendre(int Ms);

// How a signal reaches a process (kill(2) by default, same answer: 0 or -1).
// Tests install their own to stand for a process that cannot be ended; an
// empty function restores the default.
using TSignaleur = std::function<int(pid_t Pid, int Signal)>;
void InstallerSignaleur(TSignaleur Signaleur);

// How long an ended process is given to go after SIGTERM, then after
// SIGKILL, and the step at which it is looked at.
inline constexpr int DelaiGraceMs = 5000;
inline constexpr int PasGraceMs = 50;

// The processes of this user (this one left out) whose executable has the
// file name NomFichier, compared without regard to case (A to Z); with a
// Dossier ("…/", as DossierProgramme answers), only those whose executable
// lies in that folder. In the order of /proc.
std::vector<pid_t> ProcessusNommes(const std::string& NomFichier, const std::string& Dossier = std::string());

// True when a process of that name runs (see ProcessusNommes); false when
// none does or /proc cannot be read.
bool ProgrammeEnCours(const std::string& NomFichier, const std::string& Dossier = std::string());

// Ends the first process of that name (see ProcessusNommes): SIGTERM, then
// SIGKILL when it is still there after the grace period. True when it has
// gone, or when no such process runs; false when /proc cannot be read or the
// process could not be ended.
bool TerminerProgramme(const std::string& NomFichier, const std::string& Dossier = std::string());

// True while the process exists and has not ended (a zombie has ended).
bool ProcessusVivant(pid_t Pid);

// Starts the installer from its bytes, exactly those given (kept sealed in
// memory: nothing can change them between the check and the start), with
// the arguments, in a process group of its own, without a shell. Answers
// its process id, or -1 when it could not be started.
pid_t LancerInstallateur(const std::string& Octets, const std::vector<std::string>& Arguments);

// The state of a process this one started: true once it has ended (its exit
// status is then in Statut, as waitpid gives it).
bool ProcessusFini(pid_t Pid, int& Statut);

// Ends a process this one started, with its process group (SIGTERM, grace,
// SIGKILL), and collects it. True when it has ended.
bool TerminerProcessusLance(pid_t Pid);
