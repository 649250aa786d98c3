<?xml version="1.0" encoding="UTF-8"?>
<!--
	Sonarch start page.

	The data server transforms this page over a small data document, for example:

	<data dataserver="Yes">
		<collection>My music collection</collection>
		<database>Collection.mdb</database>
		<artists>665</artists>
		<albums>1204</albums>
		<tracks>15873</tracks>
		<labels>12</labels>
	</data>

	Every child element is optional: the page also renders from <data dataserver="Yes"/> alone.
	Programs that add blocks of their own to this page place them before the line
	"Database information" below.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html" encoding="UTF-8" indent="no" doctype-public="-//W3C//DTD HTML 4.01//EN" doctype-system="http://www.w3.org/TR/html4/strict.dtd"/>

<xsl:variable name="collection">
	<xsl:choose>
		<xsl:when test="normalize-space(/data/collection) != ''"><xsl:value-of select="normalize-space(/data/collection)"/></xsl:when>
		<xsl:otherwise>My music collection</xsl:otherwise>
	</xsl:choose>
</xsl:variable>

<xsl:template match="/">
<html>
	<head>
		<meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
		<title>Sonarch - <xsl:value-of select="$collection"/></title>
		<link rel="stylesheet" type="text/css" href="style.css"/>
	</head>
	<body>
		<div class="header">
			<div class="header-inner">
				<div class="brand"><span class="brand-mark">&#9835;</span>Sonarch</div>
				<div class="collection-name">
					<xsl:value-of select="$collection"/>
					<xsl:if test="normalize-space(/data/database) != ''">
						<span class="database-file"><xsl:value-of select="normalize-space(/data/database)"/></span>
					</xsl:if>
				</div>
			</div>
			<div class="nav">
				<a class="nav-current" href="index.xsl">Start page</a>
				<a href="ArtistPerson.xsl">Artists &amp; persons</a>
				<a href="#albums">Albums</a>
				<a href="#tracks">Tracks</a>
				<a href="#labels">Labels</a>
			</div>
		</div>
		<div class="page">
			<div class="main">
				<!-- Database information -->
				<div class="panel glance">
					<h2>Collection at a glance</h2>
					<table class="glance-table">
						<tr>
							<xsl:call-template name="count-cell">
								<xsl:with-param name="value" select="/data/artists"/>
								<xsl:with-param name="caption">Artists &amp; persons</xsl:with-param>
							</xsl:call-template>
							<xsl:call-template name="count-cell">
								<xsl:with-param name="value" select="/data/albums"/>
								<xsl:with-param name="caption">Albums</xsl:with-param>
							</xsl:call-template>
							<xsl:call-template name="count-cell">
								<xsl:with-param name="value" select="/data/tracks"/>
								<xsl:with-param name="caption">Tracks</xsl:with-param>
							</xsl:call-template>
							<xsl:call-template name="count-cell">
								<xsl:with-param name="value" select="/data/labels"/>
								<xsl:with-param name="caption">Labels</xsl:with-param>
							</xsl:call-template>
						</tr>
					</table>
					<p class="panel-note">
						<xsl:choose>
							<xsl:when test="/data/artists | /data/albums | /data/tracks | /data/labels">The figures as they stood when this page was opened.</xsl:when>
							<xsl:otherwise>The figures appear once Sonarch has counted the collection.</xsl:otherwise>
						</xsl:choose>
					</p>
				</div>
			</div>
			<div class="side">
				<div class="panel">
					<h2>Getting started</h2>
					<ul class="tips">
						<li><span class="tip-title">Add music</span> Drag folders onto the window, or choose <em>File, Import</em>.</li>
						<li><span class="tip-title">Artists &amp; persons</span> Give each a type and the dates of birth and death, or of formation and disbandment.</li>
						<li><span class="tip-title">Templates</span> This page is made from <em>index.xsl</em> and <em>style.css</em> in the template folder: change them to taste.</li>
					</ul>
				</div>
				<div class="panel panel-quiet">
					<h2>Dates</h2>
					<p>Dates are kept as year, month and day. Leave out what you do not know: a year alone, or a day and month without the year, are fine.</p>
				</div>
			</div>
		</div>
		<div class="footer">
			<xsl:text>Sonarch start page &#183; </xsl:text>
			<xsl:choose>
				<xsl:when test="/data/@dataserver = 'Yes'">served by the data server</xsl:when>
				<xsl:otherwise>preview</xsl:otherwise>
			</xsl:choose>
		</div>
	</body>
</html>
</xsl:template>

<!-- One figure of the glance table; a missing or non-numeric figure shows as a dash. -->
<xsl:template name="count-cell">
	<xsl:param name="value"/>
	<xsl:param name="caption"/>
	<td class="glance-cell">
		<div class="glance-figure">
			<xsl:choose>
				<xsl:when test="string(number($value)) != 'NaN'"><xsl:value-of select="format-number($value, '#,##0')"/></xsl:when>
				<xsl:otherwise>&#8211;</xsl:otherwise>
			</xsl:choose>
		</div>
		<div class="glance-caption"><xsl:value-of select="$caption"/></div>
	</td>
</xsl:template>

</xsl:stylesheet>
