// Resource ids of TAboutBox; shared by its .rc template and its window code.
#pragma once

#define IDD_AboutBox 5200
#define IDC_ProgramIcon 5201
#define IDC_ProductName 5202
#define IDC_VersionLabel 5203
#define IDC_Version 5204
#define IDC_OKButton 1
